#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <filesystem>

#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "print/ReportOutput.h"
#include "report/viewer/PrinterOutput.h"
#include "report/viewer/ReportViewer.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

TEST(ReportOutput, APdfDeviceWritesTheReportsFile) {
  test::TempDir dir;
  test::SampleReport sample(3);
  sample.report.device = OutputDevice::PdfFile;
  sample.report.pdfFileName = QString::fromStdString(dir / "saida.pdf");
  printReport(sample.report);
  EXPECT_EQ(test::pdfPageCount(dir / "saida.pdf"), 3);
}

TEST(ReportOutput, APdfFileInAMissingFolderFailsWithItsName) {
  test::TempDir dir;
  test::SampleReport sample(1);
  sample.report.device = OutputDevice::PdfFile;
  sample.report.pdfFileName = QString::fromStdString(dir / "falta/saida.pdf");
  try {
    printReport(sample.report);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("falta/saida.pdf"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

TEST(ReportOutput, TheDocumentsFolderStandsForItsName) {
  test::SampleReport sample(1);
  sample.report.pdfFileName = "($MyDocuments)\\Report.pdf";
  EXPECT_TRUE(sample.report.resolvedPdfPath().endsWith("/Report.pdf"));
  EXPECT_FALSE(sample.report.resolvedPdfPath().contains("$MyDocuments"));
  sample.report.pdfFileName.clear();
  sample.report.documentName = "Leiaute";
  EXPECT_TRUE(sample.report.resolvedPdfPath().endsWith("/Leiaute.pdf"));
}

// Printed once, then shown on the screen: the device decides each time.
TEST(ReportOutput, AReportPrintedThenPreviewedShowsOnTheScreen) {
  test::SampleReport sample(3);
  int dialogs = 0;
  setPrintDialogRunner([&](QPrintDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  sample.report.device = OutputDevice::Printer;
  sample.report.allowPrintToFile = true;
  printReport(sample.report);
  setPrintDialogRunner(nullptr);
  EXPECT_EQ(dialogs, 1);

  sample.report.device = OutputDevice::Screen;
  int shownPages = 0;
  QString title;
  test::whenModalAppears([&](QWidget* modal) {
    auto* preview = qobject_cast<TF_Preview*>(modal);
    ASSERT_NE(preview, nullptr);
    title = preview->windowTitle();
    test::waitForAllPages(*preview);
    shownPages = preview->ppViewer1->pageCount();
    preview->reject();
  });
  printReport(sample.report);
  EXPECT_EQ(title, "Visualização");
  EXPECT_EQ(shownPages, 3);
}

}  // namespace
}  // namespace etq
