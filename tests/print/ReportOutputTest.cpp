/*
 * Tests of printReport, which sends a Report to the device it names: a PDF file, a printer behind
 * a print dialog, or the on-screen preview. Each test sets report.device and that device's fields
 * on a SampleReport, calls printReport and checks the result through test helpers. These helpers
 * read the PDF back, answer or inspect modal windows, or replace the print dialog. resolvedPdfPath
 * is checked on its own, under a temporary home folder, for how it turns the stored file name into
 * a path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <filesystem>
#include <fstream>

#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "print/ReportOutput.h"
#include "report_viewer/PrinterOutput.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

TEST(ReportOutput, APdfDeviceWritesTheReportsFile) {
  test::TempDir dir;
  test::SampleReport sample(3);
  sample.report.device = OutputDevice::PdfFile;
  // The folder exists, so the file can be created; a three-page sample must give a three-page PDF.
  sample.report.pdfFileName = QString::fromStdString(dir / "saida.pdf");
  printReport(sample.report);
  EXPECT_EQ(test::pdfPageCount(dir / "saida.pdf"), 3);
}

// The user is told which file and why, and the command ends there.
TEST(ReportOutput, APdfFileInAMissingFolderIsToldWithItsNameAndCause) {
  test::TempDir dir;
  test::SampleReport sample(1);
  sample.report.device = OutputDevice::PdfFile;
  // The folder "falta" is never created inside the temporary directory, so creating the file has
  // to fail.
  const std::string path = dir / "falta/saida.pdf";
  sample.report.pdfFileName = QString::fromStdString(path);
  bool endedQuietly = false;
  // answerModals runs the call, closes each modal message it shows and returns their texts;
  // exactly one message is expected.
  const auto texts = test::answerModals([&] {
    try {
      printReport(sample.report);
    } catch (const SilentAbort&) {
      endedQuietly = true;
    }
  });
  EXPECT_TRUE(endedQuietly);
  ASSERT_EQ(texts.size(), 1u);
  // The message gives the full path on its own line and then the system's reason after a blank
  // line.
  EXPECT_EQ(texts[0].toStdString(), "Não foi possível criar o arquivo:\n" + path +
                                        "\n\nMotivo: Arquivo ou diretório inexistente.");
  // Nothing is left behind, not even the missing folder.
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

TEST(ReportOutput, TheDocumentsFolderStandsForItsName) {
  test::TemporaryHome home;
  test::SampleReport sample(1);
  // The ($MyDocuments) marker and the backslash after it become the home's Documents folder and a
  // slash.
  sample.report.pdfFileName = "($MyDocuments)\\Report.pdf";
  EXPECT_EQ(sample.report.resolvedPdfPath().toStdString(), home / "Documents/Report.pdf");
  // With no file name, the document name plus ".pdf" is used.
  sample.report.pdfFileName.clear();
  sample.report.documentName = "Leiaute";
  EXPECT_EQ(sample.report.resolvedPdfPath().toStdString(), home / "Documents/Leiaute.pdf");
}

// A fresh account has no documents folder: it is made as a desktop makes
// it, and where it cannot be, the home folder takes the file.
TEST(ReportOutput, AMissingDocumentsFolderIsMadeOrTheHomeFolderServes) {
  test::SampleReport sample(1);
  sample.report.pdfFileName = "($MyDocuments)\\Report.pdf";
  {
    test::TemporaryHome home;
    EXPECT_EQ(sample.report.resolvedPdfPath().toStdString(), home / "Documents/Report.pdf");
    EXPECT_TRUE(fs::is_directory(home / "Documents"));
  }
  test::TemporaryHome home;
  // A plain file named Documents keeps the folder from being made, so the path falls back to the
  // home folder.
  std::ofstream(home / "Documents") << "a file where the folder would be";
  EXPECT_EQ(sample.report.resolvedPdfPath().toStdString(), home / "Report.pdf");
}

// Printed once, then shown on the screen: the device decides each time.
TEST(ReportOutput, AReportPrintedThenPreviewedShowsOnTheScreen) {
  test::SampleReport sample(3);
  int dialogs = 0;
  // The runner takes the dialog's place: it counts each call and rejects, so nothing reaches a
  // printer.
  setPrintDialogRunner([&](QPrintDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  sample.report.device = OutputDevice::Printer;
  sample.report.allowPrintToFile = true;
  printReport(sample.report);
  // Reset before the preview half, so the counting runner does not stay installed.
  setPrintDialogRunner(nullptr);
  EXPECT_EQ(dialogs, 1);

  sample.report.device = OutputDevice::Screen;
  int shownPages = 0;
  QString title;
  test::whenModalAppears([&](QWidget* modal) {
    auto* preview = qobject_cast<TF_Preview*>(modal);
    ASSERT_NE(preview, nullptr);
    title = preview->windowTitle();
    // Pages may still be arriving when the preview opens; the count is read only once all of them
    // are there.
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
