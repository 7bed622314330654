// Wrapped text breaks where Qt's own layout of the whole paragraph breaks
// it, however long the paragraph or its words, in time that grows with the
// text's length; combining accents are composed with their letters.
#include <gtest/gtest.h>

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <ctime>

#include "report/DisplayList.h"
#include "report/LayoutContext.h"
#include "report/ReportFont.h"
#include "report/TextLines.h"
#include "report/Units.h"

namespace etq {
namespace {

// The lines of one layout of the whole paragraph, trailing spaces cut as
// breakLines cuts them.
std::vector<std::string> qtWholeParagraphLines(const QString& paragraph, const FontEntry& font,
                                               double widthMm) {
  QTextLayout layout(paragraph, font.font, layoutDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::string> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(widthMm * pixelsPerMm(kLayoutDpi));
    QString text = paragraph.mid(line.textStart(), line.textLength());
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    lines.push_back(text.toStdString());
  }
  layout.endLayout();
  return lines;
}

std::vector<std::string> textsOf(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const TextLine& l : lines) texts.push_back(l.text.toStdString());
  return texts;
}

QString repeated(const QString& piece, int times) {
  QString out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct ParagraphCase {
  const char* name;
  QString text;
};

void PrintTo(const ParagraphCase& c, std::ostream* os) { *os << c.name; }

class LineBreak : public testing::TestWithParam<ParagraphCase> {};

TEST_P(LineBreak, MatchesQtsLayoutOfTheWholeParagraph) {
  PageList pages;
  LayoutContext context(pages, nullptr, 0);
  for (const char* family : {"Arial", "Tahoma"}) {
    const FontEntry& font = context.font(ReportFont{family, 8});
    for (double width : {4.0, 31.5, 120.0}) {
      const auto lines = textsOf(breakLines(GetParam().text, font, width, TextAlign::Left, true));
      EXPECT_EQ(lines, qtWholeParagraphLines(GetParam().text, font, width))
          << family << " in " << width << " mm";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreak,
    testing::Values(
        ParagraphCase{"OneLongWord", repeated(QStringLiteral("A"), 5000)},
        ParagraphCase{"WordsThenALongWord", repeated(QStringLiteral("corte "), 300) +
                                                repeated(QStringLiteral("Wi"), 1500)},
        ParagraphCase{"ManyShortWords", repeated(QStringLiteral("PICANHA BOVINA 12,5 kg; "), 200)},
        // Shorter than 4096 characters: Qt cuts a longer text into pieces
        // of that length, and spaces at a cut go on a line of their own.
        ParagraphCase{"RunsOfSpaces", repeated(QStringLiteral("x") + QString(37, u' '), 100)},
        ParagraphCase{"LettersOutsideTheBasicPlane",
                      repeated(QString::fromUtf8("\U0001D400"), 1500)},
        ParagraphCase{"HebrewAndLatin",
                      repeated(QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD abc "), 250)},
        ParagraphCase{"Han", repeated(QString::fromUtf8("\u4E2D\u6587"), 1200)},
        ParagraphCase{"AccentsWithoutALetterToComposeWith",
                      repeated(QString::fromUtf8("q\u0301"), 1300)}),
    [](const testing::TestParamInfo<ParagraphCase>& p) { return std::string(p.param.name); });

// Processor time of the fastest of `runs` runs: the least disturbed by
// whatever else the machine runs.
double fastestSeconds(const QString& text, const FontEntry& font, int runs) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const std::clock_t start = std::clock();
    breakLines(text, font, 30, TextAlign::Left, true);
    best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
  }
  return best;
}

// Eight times the letters take about eight times as long (nine, measured
// here); when each line measured the rest of the word, thirty to seventy
// times.
TEST(LineBreakTime, GrowsWithTheLengthOfOneLongWord) {
  PageList pages;
  LayoutContext context(pages, nullptr, 0);
  const FontEntry& font = context.font(ReportFont{"Arial", 8});
  breakLines(QString(1000, u'A'), font, 30, TextAlign::Left, true);  // loads the font
  const double shorter = fastestSeconds(QString(6000, u'A'), font, 7);
  const double longer = fastestSeconds(QString(48000, u'A'), font, 5);
  EXPECT_LT(longer, 16 * shorter) << shorter << " s, then " << longer << " s";
}

// Composed, "São" is the same glyphs whichever way it was typed.
TEST(LineBreakAccents, ACombiningAccentIsComposedWithItsLetter) {
  PageList pages;
  LayoutContext context(pages, nullptr, 0);
  const FontEntry& font = context.font(ReportFont{"Arial", 10});
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"Sa\u0303o Paulo", "S\u00E3o Paulo"},
               {"Ac\u0327u\u0301car", "A\u00E7\u00FAcar"},
               {"q\u0301", "q\u0301"},
               {"PICANHA", "PICANHA"}};
  for (const auto& c : cases) {
    const auto lines = breakLines(QString::fromUtf8(c.typed), font, 100, TextAlign::Left, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QString::fromUtf8(c.shown)) << c.typed;
  }
}

}  // namespace
}  // namespace etq
