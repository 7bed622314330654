// A report written while it is laid out: each page is handed over once
// complete and then dropped, and the file holds the same pages as one
// written from a whole generation.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>

#include "PdfReadBack.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "report/DisplayList.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

constexpr int kRows = 400;

Report rowsReport() {
  Report r;
  r.documentName = QStringLiteral("Linhas");
  r.header = Band(10);
  r.header.addLabel(QStringLiteral("Cabeçalho"), 0, 0, 100, ReportFont{});
  r.footer = Band(8);
  r.footer.addSystemText(SystemVariable::PageNumber, 150, 1, 40, ReportFont{}).prefix =
      QStringLiteral("Página ");
  for (int i = 1; i <= kRows; ++i)
    r.addDetail(5).addLabel(QStringLiteral("Linha %1").arg(i), 0, 0, 100, ReportFont{});
  return r;
}

TEST(StreamedReport, HandsEachPageOverInOrderAndKeepsNoneBehind) {
  Report r = rowsReport();
  const int whole = generateReport(r)->pageCount();
  ASSERT_GT(whole, 5);
  std::vector<int> handed;
  int mostHeld = 0;
  const int count = streamReport(r, [&](const PageList& pages, int index) {
    handed.push_back(index);
    mostHeld = std::max(mostHeld, pages.heldPageCount());
    EXPECT_TRUE(
        test::joinedText(pages, index).contains(QStringLiteral("Página %1").arg(index + 1)));
  });
  EXPECT_EQ(count, whole);
  ASSERT_EQ(static_cast<int>(handed.size()), whole);
  for (int i = 0; i < whole; ++i) EXPECT_EQ(handed[static_cast<size_t>(i)], i);
  // The page handed over and the one being filled.
  EXPECT_LE(mostHeld, 2);
  EXPECT_EQ(countPages(r), whole);
}

TEST(StreamedReport, TheFileHoldsWhatAWholeGenerationWrites) {
  test::TempDir dir;
  Report r = rowsReport();
  const std::string whole = dir / "inteiro.pdf", streamed = dir / "corrido.pdf";
  writePdf(*generateReport(r), QString::fromStdString(whole), r.documentName);
  int told = 0;
  const int written =
      writeReportPdf(r, QString::fromStdString(streamed), {}, [&](int pages) { told = pages; });
  EXPECT_EQ(written, test::pdfPageCount(whole));
  EXPECT_EQ(told, written);
  EXPECT_EQ(test::pdfRawText(streamed), test::pdfRawText(whole));
}

TEST(StreamedReport, WritesOnlyTheRangeAndNothingForARangeWithoutPages) {
  test::TempDir dir;
  Report r = rowsReport();
  const std::string part = dir / "parte.pdf";
  EXPECT_EQ(writeReportPdf(r, QString::fromStdString(part), PageRange{2, 3}), 2);
  EXPECT_EQ(test::pdfPageCount(part), 2);
  EXPECT_NE(test::pdfPageText(part, 1).find("Página 2"), std::string::npos);

  const std::string none = dir / "nada.pdf";
  EXPECT_THROW(writeReportPdf(r, QString::fromStdString(none), PageRange{500, 600}), Error);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(none)));
}

// A report may turn its paper when it starts: the pages are on the
// turned sheet.
TEST(StreamedReport, PagesLieOnThePaperTheReportChoseAsItStarted) {
  test::TempDir dir;
  Report r = rowsReport();
  r.beforePrint = [](Report& report) { report.orientation = QPageLayout::Landscape; };
  const std::string path = dir / "deitado.pdf";
  writeReportPdf(r, QString::fromStdString(path));
  const QSizeF size = test::pdfPageSizeMm(path);
  EXPECT_NEAR(size.width(), 297, 0.5);
  EXPECT_NEAR(size.height(), 210, 0.5);
}

}  // namespace
}  // namespace etq
