// What the PDF writer draws for a text: the glyphs of the report's font
// where it has them, another installed face where it has not (as the
// screen does), outlines for a face it cannot embed, and always the text
// itself for a reader to copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

#include "PdfReadBack.h"
#include "TempDir.h"
#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/TableElement.h"

namespace etq {
namespace {

// The fonts "pdffonts" lists, by name.
std::set<std::string> fontNames(const std::string& path) {
  std::set<std::string> names;
  for (const std::string& line : test::linesOf(test::pdfFonts(path)))
    if (!line.starts_with("name") && !line.starts_with("---") && !line.empty())
      names.insert(line.substr(0, line.find(' ')));
  return names;
}

// `readBack`: the text a reader gets, when it is not the one typed.
struct GlyphCase {
  const char* name;
  const char* font;
  const char* text;
  std::set<std::string> embedded;
  const char* readBack = nullptr;
};

class PdfGlyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(PdfGlyphs, TheTextComesBackInTheFacesThatHaveIt) {
  const GlyphCase& c = GetParam();
  Report r;
  r.addDetail(10).addLabel(QString::fromUtf8(c.text), 10, 0, 190, ReportFont{c.font, 10});
  test::TempDir dir;
  const std::string path = test::pdfOf(r, dir / "glifos.pdf");
  EXPECT_NE(test::pdfRawText(path).find(c.readBack ? c.readBack : c.text), std::string::npos)
      << test::pdfRawText(path);
  EXPECT_EQ(fontNames(path), c.embedded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdfGlyphs,
    testing::Values(GlyphCase{"Latin", "Arial", "Relação nº 5 — 12,5% «peças»", {"LiberationSans"}},
                    // A star Liberation Sans lacks comes from DejaVu Sans.
                    GlyphCase{
                        "MissingGlyph", "Arial", "Nota ★ 5", {"DejaVuSans", "LiberationSans"}},
                    GlyphCase{"OtherScripts", "Tahoma", "Ωμέγα Жук", {"DejaVuSans"}},
                    // A combining accent is composed with its letter.
                    GlyphCase{"Combining",
                              "Arial",
                              "Ac\xCC\xA7u\xCC\x81"
                              "car",
                              {"LiberationSans"},
                              "A\xC3\xA7\xC3\xBA"
                              "car"},
                    // One without a composed letter goes through the
                    // layout, and reads back.
                    GlyphCase{"CombiningAlone", "Arial", "Gq\xCC\x81", {"LiberationSans"}}),
    [](const testing::TestParamInfo<GlyphCase>& p) { return std::string(p.param.name); });

// An accent typed after its letter is drawn on that letter: the page, on
// paper and on the screen, is the one the composed letter gives.
TEST(PdfAccents, ATypedAccentIsDrawnOnItsLetter) {
  const struct {
    const char* typed;
    const char* composed;
  } cases[] = {{"Sa\u0303o", "S\u00E3o"}, {"ac\u0327u\u0301car", "a\u00E7\u00FAcar"}};
  test::TempDir dir;
  for (const auto& c : cases) {
    Report typed, composed;
    typed.addDetail(10).addLabel(QString::fromUtf8(c.typed), 10, 0, 190, ReportFont{"Arial", 24});
    composed.addDetail(10).addLabel(QString::fromUtf8(c.composed), 10, 0, 190,
                                    ReportFont{"Arial", 24});
    EXPECT_EQ(test::pdfPageImage(test::pdfOf(typed, dir / "digitado.pdf"), 1, 150),
              test::pdfPageImage(test::pdfOf(composed, dir / "composto.pdf"), 1, 150))
        << c.typed;
    EXPECT_EQ(renderPage(*generateReport(typed), 0, 6), renderPage(*generateReport(composed), 0, 6))
        << c.typed;
  }
}

// A character that no installed font has is drawn as the report font's
// missing-glyph box, where the screen draws its box, and the text still
// reads back whole. For some scripts Qt hands a stand-in face that has no
// family (Devanagari and the like), for others the report font's own box
// (Thai, Hangul); one that a font has (Greek, and Han where a fallback
// font is installed) is drawn in it, in the same place.
struct LetterCase {
  const char* name;
  const char* letter;
};

// Whether fontconfig knows an installed font with the character.
bool anInstalledFontHas(char32_t c) {
  char command[64];
  std::snprintf(command, sizeof command, "fc-list ':charset=%x' family", static_cast<unsigned>(c));
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command, "r"), pclose);
  return out && std::fgetc(out.get()) != EOF;
}

class PdfLetterAfterAWord : public testing::TestWithParam<LetterCase> {};

TEST_P(PdfLetterAfterAWord, IsDrawnInTheReportFontAndReadsBack) {
  const QString word = QStringLiteral("PICANHA ");
  const QString text = word + QString::fromUtf8(GetParam().letter);
  test::TempDir dir;
  auto pdf = [&](const QString& label, const char* name) {
    Report r;
    r.addDetail(10).addLabel(label, 10, 0, 190, ReportFont{"Arial", 10});
    return test::pdfOf(r, dir / name);
  };
  const std::string path = pdf(text, "letra.pdf");
  EXPECT_NE(test::pdfRawText(path).find(text.toStdString()), std::string::npos)
      << test::pdfRawText(path);
  const std::set<std::string> faces = fontNames(path);
  EXPECT_EQ(faces.count("LiberationSans"), 1u);
  if (!anInstalledFontHas(QString::fromUtf8(GetParam().letter).toUcs4().front())) {
    EXPECT_EQ(faces, std::set<std::string>{"LiberationSans"}) << "the box is not the report font's";
  }
  const QRectF letter = test::pdfInkBoundsMm(path, 1);
  const QRectF alone = test::pdfInkBoundsMm(pdf(word, "palavra.pdf"), 1);
  EXPECT_GT(letter.right(), alone.right() + 1) << "nothing drawn after the word";
  EXPECT_LT(letter.right(), alone.right() + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PdfLetterAfterAWord,
    testing::Values(LetterCase{"Devanagari", "\u0915"}, LetterCase{"Bengali", "\u0995"},
                    LetterCase{"Gujarati", "\u0A95"}, LetterCase{"Kannada", "\u0C95"},
                    LetterCase{"Tamil", "\u0B95"}, LetterCase{"Khmer", "\u1780"},
                    LetterCase{"Thai", "\u0E01"}, LetterCase{"Hangul", "\uD55C"},
                    LetterCase{"Han", "\u4E2D"}, LetterCase{"Greek", "\u03A9"}),
    [](const testing::TestParamInfo<LetterCase>& p) { return std::string(p.param.name); });

// Several such letters in every place a text goes: wrapped and clipped
// labels, a table's cells, a font too small for the screen's resolution.
TEST(PdfMissingGlyphs, EveryKindOfTextGetsItsBoxesAndReadsBack) {
  const QString mixed = QString::fromUtf8("\u0915\u094D\u0937 Sa\u0303o \u0995\u1780 \u0B95");
  Report r;
  Band& band = r.addDetail(0);
  band.addWrappedText(mixed, 0, 0, 30, ReportFont{"Arial", 10});
  band.addLabel(mixed, 0, 20, 20, ReportFont{"Tahoma", 10}).autoSize = false;
  TableElement& table = band.addTable(0, 30);
  table.columns = {{mixed, 40, TextAlign::Left}, {QStringLiteral("B"), 40, TextAlign::Right}};
  table.rows = {{mixed, mixed}};
  band.addLabel(mixed, 0, 60, 100, ReportFont{"Courier New", 0.2});
  test::TempDir dir;
  const std::string path = test::pdfOf(r, dir / "mistura.pdf");
  const std::string text = test::pdfRawText(path);
  for (const char* piece : {"\u0915\u094D\u0937", "\u0995\u1780", "\u0B95"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
  const std::set<std::string> faces = fontNames(path);
  for (const char* face : {"LiberationSans", "LiberationSans-Bold", "DejaVuSans", "LiberationMono"})
    EXPECT_EQ(faces.count(face), 1u) << face;
}

// A face with PostScript outlines (an OpenType CFF font) is not embedded:
// its glyphs are drawn as shapes where the text stands.
TEST(PdfGlyphOutlines, AFaceThatCannotBeEmbeddedIsDrawnAsShapes) {
  Report r;
  r.margins = PageMargins{10, 10, 10, 10};
  r.addDetail(20).addLabel(QStringLiteral("CONTORNO"), 20, 5, 150, ReportFont{"Nimbus Sans", 20});
  test::TempDir dir;
  const std::string path = test::pdfOf(r, dir / "glifos.pdf");
  EXPECT_TRUE(fontNames(path).empty()) << test::pdfFonts(path);
  const QRectF ink = test::pdfInkBoundsMm(path, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.left(), 30, 1.5);
  EXPECT_GT(ink.width(), 40);
  EXPECT_NEAR(ink.bottom(), 10 + 5 + 7, 3);
}

TEST(PdfGlyphOutlines, AnUnderlinedTextHasItsRuleBelowTheLetters) {
  auto inkOf = [](bool underline) {
    Report r;
    ReportFont font{"Arial", 14};
    font.underline = underline;
    r.addDetail(20).addLabel(QStringLiteral("SUBLINHADO"), 20, 5, 150, font);
    test::TempDir dir;
    return test::pdfInkBoundsMm(test::pdfOf(r, dir / "glifos.pdf"), 1);
  };
  const QRectF plain = inkOf(false), underlined = inkOf(true);
  EXPECT_GT(underlined.bottom(), plain.bottom() + 0.1);
  EXPECT_LT(underlined.bottom(), plain.bottom() + 1);
  EXPECT_NEAR(underlined.left(), plain.left(), 0.3);
  EXPECT_NEAR(underlined.right(), plain.right(), 1);
}

}  // namespace
}  // namespace etq
