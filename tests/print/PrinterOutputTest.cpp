/*
 * Prints a generated sample report and reads the PDF output back to check the pages.
 * PrintDialogAnswer uses setPrintDialogRunner to take the user's place at the print dialog: it
 * counts each showing, records the options and output file the dialog came up with, and returns
 * whatever `choose` decides. Its destructor removes the runner again. The Printing fixture sets
 * the report's PDF path inside a temporary folder, then generates the six pages once for each
 * test. The tests that rely on the PDF fallback skip themselves on a machine that has a printer
 * installed.
 */
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "report/ReportGenerator.h"
#include "report_viewer/PrinterOutput.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Answers the print dialog: `choose` sets the printer up as a user would.
class PrintDialogAnswer {
 public:
  // The runner captures `this`, so the object must stay where it is for as long as the runner is
  // installed; declaring it as a local in each test ties the runner's lifetime to that test.
  explicit PrintDialogAnswer(std::function<int(QPrintDialog&)> choose) {
    setPrintDialogRunner([this, choose](QPrintDialog& d) {
      ++shown;
      // The options and file name are read before `choose` runs, so they show how printPages set
      // the dialog up, not what the answer changes afterwards.
      options = d.options();
      fileName = d.printer()->outputFileName();
      return choose(d);
    });
  }
  ~PrintDialogAnswer() { setPrintDialogRunner(nullptr); }
  int shown = 0;
  QAbstractPrintDialog::PrintDialogOptions options;
  QString fileName;
};

class Printing : public testing::Test {
 protected:
  // The PDF name is set before the pages are generated; target() builds the same path, so the
  // tests compare the dialog's file name against it.
  Printing() {
    m_sample.report.pdfFileName = QString::fromStdString(m_dir / "Report.pdf");
    m_pages = generateReport(m_sample.report);
  }
  std::string target() const { return m_dir / "Report.pdf"; }
  test::TempDir m_dir;
  // Six pages give room for a middle range (2 to 4), a tail range (5 to 6) and a range past the
  // end (7 to 9).
  test::SampleReport m_sample{6};
  std::unique_ptr<PageList> m_pages;
};

// No printer is installed on the test machine: the dialog offers a PDF
// file, named after the report, even when the report does not allow
// printing to a file.
TEST_F(Printing, WithoutPrintersTheDialogOffersTheReportsPdfFile) {
  if (printersInstalled()) GTEST_SKIP() << "a printer is installed";
  m_sample.report.allowPrintToFile = false;
  PrintDialogAnswer answer([](QPrintDialog&) { return int(QDialog::Accepted); });
  ASSERT_TRUE(printPages(m_sample.report, *m_pages, nullptr, 2));
  EXPECT_EQ(answer.shown, 1);
  EXPECT_TRUE(answer.options.testFlag(QAbstractPrintDialog::PrintToFile));
  EXPECT_TRUE(answer.options.testFlag(QAbstractPrintDialog::PrintPageRange));
  EXPECT_TRUE(answer.options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
  EXPECT_EQ(answer.fileName.toStdString(), target());
  EXPECT_EQ(test::pdfPageCount(target()), 6);
}

// The range 2 to 4 gives three output pages. Output page p holds source page p+1; for example,
// output page 1 must contain "Página de teste 2".
TEST_F(Printing, ThePagesChosenInTheDialogArePrinted) {
  PrintDialogAnswer answer([](QPrintDialog& d) {
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setPrintRange(QPrinter::PageRange);
    d.printer()->setFromTo(2, 4);
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(printPages(m_sample.report, *m_pages, nullptr));
  ASSERT_EQ(test::pdfPageCount(target()), 3);
  for (int p = 1; p <= 3; ++p)
    EXPECT_NE(test::pdfPageText(target(), p).find("Página de teste " + std::to_string(p + 1)),
              std::string::npos);
}

// A rejected dialog makes printPages return false, and no PDF file appears at the report's path.
TEST_F(Printing, ACancelledDialogPrintsNothing) {
  PrintDialogAnswer answer([](QPrintDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(printPages(m_sample.report, *m_pages, nullptr));
  EXPECT_EQ(answer.shown, 1);
  EXPECT_FALSE(fs::exists(target()));
}

// With showPrintDialog off, the runner is never called (shown stays 0), so its Rejected answer has
// no effect and all six pages are written.
TEST_F(Printing, WithoutTheDialogEveryPageGoesOut) {
  if (printersInstalled()) GTEST_SKIP() << "a printer is installed";
  m_sample.report.showPrintDialog = false;
  PrintDialogAnswer answer([](QPrintDialog&) { return int(QDialog::Rejected); });
  ASSERT_TRUE(printPages(m_sample.report, *m_pages, nullptr));
  EXPECT_EQ(answer.shown, 0);
  EXPECT_EQ(test::pdfPageCount(target()), 6);
}

// What a real printer gets: whole sheets of the report's size, drawn at
// the printer's resolution. A PDF printer stands in for the device.
TEST_F(Printing, APrinterGetsWholeSheetsAtItsResolution) {
  // HighResolution, a full page and an A4 layout with no margins mimic a real device. Printing
  // pages 5 to 6 gives two sheets, and the first sheet carries both the page text and the "Pag.:"
  // footer. A range past the six pages must throw Error.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string path = m_dir / "printer.pdf";
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  printer.setFullPage(true);
  paintOnPrinter(*m_pages, printer, PageRange{5, 6});
  ASSERT_EQ(test::pdfPageCount(path), 2);
  const std::string page = test::pdfPageText(path, 1);
  EXPECT_NE(page.find("Página de teste 5"), std::string::npos) << page;
  EXPECT_NE(page.find("Pag.:"), std::string::npos) << page;
  EXPECT_THROW(paintOnPrinter(*m_pages, printer, PageRange{7, 9}), Error);
}

}  // namespace
}  // namespace etq
