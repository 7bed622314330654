/*
 * Tests of generateReport and ReportGenerator, which place bands on pages. They check that wrapped
 * text grows its band and pushes later bands down, and that long text continues onto the next
 * pages line by line. Other tests cover bands moved whole, forced page starts, the background,
 * landscape, clipping of fixed labels, and tables. Most reports start from pagedReport, so every
 * body runs from kBodyTop to kBodyBottom. Helpers read the placed texts and draw items of each
 * page back from the PageList.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>

#include "PdfReadBack.h"
#include "report/DisplayList.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/ShapeElements.h"
#include "report/TableElement.h"

namespace etq {
namespace {

using test::PlacedText;
using test::textsOn;

// A sheet of 210 x 297 mm with 10 mm margins, a 20 mm header and a 10 mm
// footer: the body runs from 30 to 277 mm.
constexpr double kBodyTop = 30;
// 297 less the 10 mm bottom margin and the 10 mm footer; the top is the 10 mm margin plus the 20
// mm header.
constexpr double kBodyBottom = 277;

ReportFont arial(double size = 10) { return ReportFont{QStringLiteral("Arial"), size}; }

// CABECALHO is expected on every page, and the footer prints the page number right-aligned in a 10
// mm box at x 170, where the tests find it as a text of its own.
Report pagedReport() {
  Report r;
  r.margins = PageMargins{10, 10, 10, 10};
  r.header = Band(20);
  r.header.addLabel(QStringLiteral("CABECALHO"), 0, 2, 100, arial());
  r.footer = Band(10);
  r.footer.addLabel(QStringLiteral("Pag.:"), 150, 2, 15, arial());
  r.footer.addSystemText(SystemVariable::PageNumber, 170, 2, 10, arial(), TextAlign::Right);
  return r;
}

// Zero-padded so that each line's text is unique; 7 gives "Linha 0007". The newlines make each
// line its own paragraph.
QString numberedLines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i)
    lines << QStringLiteral("Linha %1").arg(i, 4, 10, QLatin1Char('0'));
  return lines.join(u'\n');
}

// The texts of every page that start with `prefix`, in page order.
std::vector<PlacedText> textsStartingWith(const PageList& pages, const QString& prefix,
                                          std::vector<int>* pageOfEach = nullptr) {
  // pageOfEach, when given, receives one page index per found text, in the same order.
  std::vector<PlacedText> found;
  for (int p = 0; p < pages.pageCount(); ++p)
    for (const PlacedText& t : textsOn(pages, p))
      if (t.text.startsWith(prefix)) {
        found.push_back(t);
        if (pageOfEach) pageOfEach->push_back(p);
      }
  return found;
}

const PlacedText* findText(const PageList& pages, int page, const QString& text) {
  // The returned pointer points into this static vector, so it stays valid only until the next
  // findText call; callers copy what they need before calling again.
  static std::vector<PlacedText> texts;
  texts = textsOn(pages, page);
  auto it =
      std::find_if(texts.begin(), texts.end(), [&](const PlacedText& t) { return t.text == text; });
  return it == texts.end() ? nullptr : &*it;
}

template <typename Run>
std::vector<Run> runsOn(const PageList& pages, int page) {
  std::vector<Run> runs;
  for (const DrawItem& item : pages.page(page).items)
    if (const auto* run = std::get_if<Run>(&item)) runs.push_back(*run);
  return runs;
}

TEST(Pagination, AWrappedTextGrowsItsBandAndPushesTheNextBandDown) {
  Report r = pagedReport();
  r.addDetail(5).addWrappedText(
      QStringLiteral("Lançamento sem contrapartida na conta de fornecedores do período "
                     "fechado, documento sem centro de custo e sem histórico padrão"),
      20, 0, 40, arial(8));
  r.addDetail(5).addLabel(QStringLiteral("DEPOIS"), 20, 0, 40, arial(8));
  const auto pages = generateReport(r);

  const std::vector<PlacedText> texts = textsOn(*pages, 0);
  auto memoFirst = std::find_if(texts.begin(), texts.end(), [](const PlacedText& t) {
    return t.text.startsWith("Lançamento");
  });
  ASSERT_NE(memoFirst, texts.end());
  // The spacing is taken from the first two memo lines, and every later line must follow it.
  const double lineSpacing = (memoFirst + 1)->origin.y() - memoFirst->origin.y();
  ASSERT_GT(lineSpacing, 0);
  int memoLines = 0;
  // Walks from the first memo line up to DEPOIS, checking that each line sits at its multiple of
  // the spacing.
  for (auto it = memoFirst; it != texts.end() && it->text != "DEPOIS"; ++it) {
    EXPECT_NEAR(it->origin.y() - memoFirst->origin.y(), memoLines * lineSpacing, 1e-6)
        << it->text.toStdString();
    ++memoLines;
  }
  EXPECT_GE(memoLines, 3);
  const PlacedText* after = findText(*pages, 0, "DEPOIS");
  ASSERT_NE(after, nullptr);
  // DEPOIS begins exactly one spacing after the memo's last line, so the band grew to memoLines
  // times the spacing instead of keeping its 5 mm.
  EXPECT_NEAR(after->origin.y() - memoFirst->origin.y(), memoLines * lineSpacing, 1e-6);
}

TEST(Pagination, AOneLineTextKeepsItsBandsHeight) {
  Report r = pagedReport();
  r.addDetail(10).addWrappedText(QStringLiteral("curto"), 20, 0, 40, arial(8));
  r.addDetail(5).addLabel(QStringLiteral("DEPOIS"), 20, 0, 40, arial(8));
  const auto pages = generateReport(r);
  const PlacedText* memo = findText(*pages, 0, "curto");
  ASSERT_NE(memo, nullptr);
  // Copied before the next findText call refills the vector that memo points into.
  const double memoY = memo->origin.y();
  const PlacedText* after = findText(*pages, 0, "DEPOIS");
  ASSERT_NE(after, nullptr);
  // One line fits in the 10 mm band, so DEPOIS stays exactly 10 mm below.
  EXPECT_NEAR(after->origin.y() - memoY, 10, 1e-6);
}

class LongText : public testing::TestWithParam<int> {};

// Every line once, in order, inside the body of its page; pages numbered.
TEST_P(LongText, GoesOnOverTheNextPagesLineByLine) {
  const int lineCount = GetParam();
  Report r = pagedReport();
  r.addDetail(4).addLabel(QStringLiteral("ANTES"), 0, 0, 50, arial());
  // 80 mm is wide enough for each numbered line, so only the newlines break the text.
  r.addDetail(4).addWrappedText(numberedLines(lineCount), 20, 0, 80, arial());
  r.addDetail(4).addLabel(QStringLiteral("DEPOIS"), 0, 0, 50, arial());
  const auto pages = generateReport(r);

  std::vector<int> pageOf;
  const std::vector<PlacedText> lines = textsStartingWith(*pages, "Linha ", &pageOf);
  ASSERT_EQ(static_cast<int>(lines.size()), lineCount);
  for (int i = 0; i < lineCount; ++i) {
    EXPECT_EQ(lines[static_cast<size_t>(i)].text,
              QStringLiteral("Linha %1").arg(i + 1, 4, 10, QLatin1Char('0')));
    EXPECT_GT(lines[static_cast<size_t>(i)].origin.y(), kBodyTop);
    EXPECT_LE(lines[static_cast<size_t>(i)].origin.y(), kBodyBottom);
    if (i > 0) {
      EXPECT_GE(pageOf[static_cast<size_t>(i)], pageOf[static_cast<size_t>(i) - 1]);
    }
  }
  // No page is left empty in between, and the last one holds what follows.
  const double lineSpacing = lineCount > 1 ? lines[1].origin.y() - lines[0].origin.y() : 5;
  const int fullPage = static_cast<int>((kBodyBottom - kBodyTop) / lineSpacing);
  // fullPage is the number of lines an empty body holds. With 5 mm spacing, 247 / 5 gives 49, so
  // 700 lines may take at most 700 / 49 + 2 = 16 pages.
  EXPECT_LE(pages->pageCount(), lineCount / fullPage + 2);
  EXPECT_EQ(pageOf.front(), 0);
  EXPECT_NE(findText(*pages, pages->pageCount() - 1, "DEPOIS"), nullptr);
  for (int p = 0; p < pages->pageCount(); ++p) {
    EXPECT_NE(findText(*pages, p, "CABECALHO"), nullptr) << "page " << p + 1;
    // The page number is found by its value, for example "3" on the third page, and must lie below
    // the body, in the footer.
    const PlacedText* number = findText(*pages, p, QString::number(p + 1));
    ASSERT_NE(number, nullptr) << "page " << p + 1;
    EXPECT_GT(number->origin.y(), kBodyBottom);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, LongText, testing::Values(1, 200, 700));

TEST(Pagination, ABandThatFitsAnEmptyPageMovesToTheNextOneWhole) {
  Report r = pagedReport();
  // 240 mm of the 247 mm body leaves 7 mm, too little for three 10-point lines. The band fits an
  // empty page, so it moves to page 1 whole rather than splitting.
  r.addDetail(240).addLabel(QStringLiteral("ALTO"), 0, 0, 50, arial());
  r.addDetail(4).addWrappedText(numberedLines(3), 0, 0, 80, arial());
  const auto pages = generateReport(r);
  ASSERT_EQ(pages->pageCount(), 2);
  std::vector<int> pageOf;
  textsStartingWith(*pages, "Linha ", &pageOf);
  EXPECT_EQ(pageOf, (std::vector<int>{1, 1, 1}));
}

// A part that no page can hold is placed once, over the page's end, and
// the generation goes on.
TEST(Pagination, APartTallerThanAnyPageIsPlacedOnceAndTheReportEnds) {
  Report r = pagedReport();
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  r.addDetail(4).addLabel(QStringLiteral("ANTES"), 0, 0, 50, arial());
  // 300 mm is taller than the 247 mm body, so no page can hold the picture.
  r.addDetail(300).addPicture(picture, 0, 0, 100, 300);
  // 700 points alone is about 247 mm, so this line cannot fit a body either.
  r.addDetail(4).addWrappedText(QStringLiteral("H"), 0, 0, 190, arial(700));
  r.addDetail(4).addLabel(QStringLiteral("FIM"), 0, 0, 50, arial());
  ReportGenerator generator(r);
  // step() is called until it returns false; the 100-round cap makes a generator that never ends
  // fail the assertion below instead of hanging.
  for (int rounds = 0; rounds < 100 && generator.step(); ++rounds) {
  }
  ASSERT_TRUE(generator.finished());
  const PageList& pages = generator.pages();
  // ANTES, the picture, the H and FIM each end up on a page of their own.
  ASSERT_EQ(pages.pageCount(), 4);
  EXPECT_NE(findText(pages, 0, "ANTES"), nullptr);
  EXPECT_EQ(runsOn<ImageRun>(pages, 1).size(), 1u);
  EXPECT_NE(findText(pages, 2, "H"), nullptr);
  EXPECT_NE(findText(pages, 3, "FIM"), nullptr);
}

TEST(Pagination, FixedPagesEachStartANewPage) {
  Report r = pagedReport();
  for (const char* name : {"PRIMEIRA", "SEGUNDA", "TERCEIRA"}) {
    Band& band = r.addDetail(50);
    // The first band starts page 0 itself, with no empty page before it.
    band.startsNewPage = true;
    band.addLabel(QString::fromLatin1(name), 0, 0, 50, arial());
  }
  // JUNTO has no forced break and fits under TERCEIRA, so it shares page 2.
  r.addDetail(50).addLabel(QStringLiteral("JUNTO"), 0, 0, 50, arial());
  const auto pages = generateReport(r);
  ASSERT_EQ(pages->pageCount(), 3);
  EXPECT_NE(findText(*pages, 0, "PRIMEIRA"), nullptr);
  EXPECT_NE(findText(*pages, 1, "SEGUNDA"), nullptr);
  EXPECT_NE(findText(*pages, 2, "TERCEIRA"), nullptr);
  EXPECT_NE(findText(*pages, 2, "JUNTO"), nullptr);
}

TEST(Pagination, TheBackgroundCoversEverySheetUnderEverythingElse) {
  Report r = pagedReport();
  r.margins = PageMargins{0, 0, 0, 0};
  // 21 by 30 pixels, stretched over the 210 by 297 mm sheet; the margins are zero as well.
  r.background = QImage(21, 30, QImage::Format_RGB32);
  r.background.fill(Qt::yellow);
  r.addDetail(4).addWrappedText(numberedLines(150), 20, 0, 80, arial());
  const auto pages = generateReport(r);
  ASSERT_GE(pages->pageCount(), 2);
  for (int p = 0; p < pages->pageCount(); ++p) {
    // The background must be each page's first item, so it is drawn before, and under, everything
    // else.
    const auto* first = std::get_if<ImageRun>(&pages->page(p).items.front());
    ASSERT_NE(first, nullptr) << "page " << p + 1;
    EXPECT_EQ(first->rect, QRectF(0, 0, 210, 297));
  }
}

TEST(Pagination, AReportWithNothingToPrintHasOnePage) {
  Report r = pagedReport();
  // The header and footer alone still make one page.
  const auto pages = generateReport(r);
  ASSERT_EQ(pages->pageCount(), 1);
  EXPECT_NE(findText(*pages, 0, "CABECALHO"), nullptr);
}

TEST(Pagination, LandscapeTurnsTheSheet) {
  Report r = pagedReport();
  r.orientation = QPageLayout::Landscape;
  EXPECT_EQ(r.pageSize(), QSizeF(297, 210));
  EXPECT_EQ(generateReport(r)->paperSize(), QSizeF(297, 210));
}

TEST(Pagination, AFixedSizeLabelIsCutAtItsBoxAndAGrowingOneIsNot) {
  Report r = pagedReport();
  Band& band = r.addDetail(10);
  TextElement& fixed = band.addLabel(QStringLiteral("EMPRESA MUITO COMPRIDA"), 0, 0, 10, arial());
  // With autoSize off the text is clipped to its box: x 10 (the left margin plus 0), width 10,
  // from the body's top.
  fixed.autoSize = false;
  // This 2 mm right-aligned box ends at 112 mm on the page; the longer text widens leftward and
  // gets no clip.
  band.addLabel(QStringLiteral("12345"), 100, 0, 2, arial(), TextAlign::Right);
  const auto pages = generateReport(r);
  for (const TextRun& run : runsOn<TextRun>(*pages, 0)) {
    if (run.text == "EMPRESA MUITO COMPRIDA") {
      EXPECT_EQ(run.clip, QRectF(10, kBodyTop, 10, run.clip.height()));
    }
    if (run.text == "12345") {
      EXPECT_TRUE(run.clip.isNull());
      EXPECT_LT(run.origin.x(), 10 + 100);  // wider than its box: grows to the left
    }
  }
}

// The table of a fixed document: a frame, a rule under the header and
// under each row, rows as tall as their longest cell, one note over
// several rows.
TEST(Table, RowsGrowWithTheirTextAndASpanCoversItsRows) {
  Report r = pagedReport();
  // A detail of height 0 takes the height that the table needs.
  TableElement& table = r.addDetail(0).addTable(0, 0);
  table.columns = {{QStringLiteral("Posição"), 20, TextAlign::Left},
                   {QStringLiteral("Descrição"), 60, TextAlign::Left},
                   {QStringLiteral("Restrição"), 30, TextAlign::Left}};
  table.rows = {
      {"1 a 3", "Código da Filial", ""},
      {"4 a 6", "Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo",
       "x"},
      {"7 a 9", "Banda", "y"},
      {"10 a 12", "Sexo", "z"}};
  // A span in column 2 from row 1 over three rows; its note replaces x, y and z.
  table.spans = {{2, 1, 3, QStringLiteral("Campos obrigatórios no caso de registro de 447 bytes")}};
  const auto pages = generateReport(r);
  ASSERT_EQ(pages->pageCount(), 1);

  for (const char* covered : {"x", "y", "z"}) EXPECT_EQ(findText(*pages, 0, covered), nullptr);
  EXPECT_TRUE(test::joinedText(*pages, 0).contains("Campos"));
  const auto frames = runsOn<BoxRun>(*pages, 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect.left(), 10);
  // Column widths 20 + 60 + 30 give 110 mm, starting at the 10 mm margin.
  EXPECT_EQ(frames[0].rect.width(), 110);
  EXPECT_EQ(frames[0].rect.top(), kBodyTop);

  // Rules: under the header and under rows 0, 1 and 2; those under rows 1
  // and 2 stop where the note's column begins.
  std::vector<QLineF> rules;
  for (const LineRun& l : runsOn<LineRun>(*pages, 0)) rules.push_back(l.line);
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[0].x2(), 120);
  EXPECT_EQ(rules[1].x2(), 120);
  // 90 is 10 + 20 + 60, the left edge of the spanned column.
  EXPECT_EQ(rules[2].x2(), 90);
  EXPECT_EQ(rules[3].x2(), 90);
  const double row0 = rules[1].y1() - rules[0].y1();
  const double row1 = rules[2].y1() - rules[1].y1();
  EXPECT_GT(row1, row0 * 1.5);  // the long description wraps
  // There is no rule under the last row; the frame's bottom closes it, one short row below the
  // last rule.
  EXPECT_NEAR(frames[0].rect.bottom(), rules[3].y1() + row0, 1e-6);
}

TEST(Table, ATableLongerThanAPageBreaksBetweenRows) {
  Report r = pagedReport();
  TableElement& table = r.addDetail(0).addTable(0, 0);
  table.columns = {{QStringLiteral("Posição"), 30, TextAlign::Left},
                   {QStringLiteral("Descrição"), 60, TextAlign::Left}};
  // Every seventh row holds three lines, so some of these tall rows meet a page end.
  for (int i = 1; i <= 120; ++i)
    table.rows.push_back({QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')),
                          i % 7 == 0 ? QStringLiteral("linha um\nlinha dois\nlinha tres")
                                     : QStringLiteral("curto")});
  const auto pages = generateReport(r);
  ASSERT_GE(pages->pageCount(), 2);
  std::vector<int> pageOfRow;
  ASSERT_EQ(textsStartingWith(*pages, "R", &pageOfRow).size(), 120u);
  for (int p = 0; p < pages->pageCount(); ++p) {
    // Each page gets its own frame around its part of the table.
    EXPECT_EQ(runsOn<BoxRun>(*pages, p).size(), 1u) << "page " << p + 1;
    // Every row of three lines has them all on the page of its key.
    int tallRows = 0;
    for (size_t row = 0; row < pageOfRow.size(); ++row)
      if ((row + 1) % 7 == 0 && pageOfRow[row] == p) ++tallRows;
    std::map<QString, int> lines;
    for (const PlacedText& t : textsOn(*pages, p)) ++lines[t.text];
    // A row split across pages would leave some page with fewer copies of a line than it has tall
    // rows.
    EXPECT_EQ(lines["linha um"], tallRows) << "page " << p + 1;
    EXPECT_EQ(lines["linha dois"], tallRows) << "page " << p + 1;
    EXPECT_EQ(lines["linha tres"], tallRows) << "page " << p + 1;
  }
}

}  // namespace
}  // namespace etq
