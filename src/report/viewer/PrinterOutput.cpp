/*
 * Sends a report's pages either to a printer through QPainter or, when the output is a PDF file,
 * to writePdf. printPages prepares a QPrinter from the report and page list, may show Qt's print
 * dialog through a replaceable runner, turns the printer's range choice into a PageRange and then
 * dispatches on the output format. With no printer installed, the printer is preset to write a PDF
 * at the report's resolved path.
 */
#include "report/viewer/PrinterOutput.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "base/Errors.h"
#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/PageSetup.h"
#include "report/Report.h"
#include "report/Units.h"

namespace etq {

namespace {

// A function-local static, created on first use. While the runner is empty, runDialog uses the
// real dialog's exec().
PrintDialogRunner& dialogRunner() {
  static PrintDialogRunner runner;
  return runner;
}

int runDialog(QPrintDialog& dialog) {
  return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}

// Full-page mode puts the origin at the paper's corner rather than at the printable area's, and
// the range is preset to every page.
void setUp(QPrinter& printer, const Report& report, const PageList& pages) {
  printer.setDocName(report.documentName);
  printer.setPageLayout(pageLayoutFor(pages.paperSize()));
  printer.setFullPage(true);
  printer.setFromTo(1, pages.pageCount());
  if (!printersInstalled()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(report.resolvedPdfPath());
  }
}

QAbstractPrintDialog::PrintDialogOptions dialogOptions(const Report& report, int currentPage) {
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange |
                                                     QAbstractPrintDialog::PrintCollateCopies |
                                                     QAbstractPrintDialog::PrintShowPageSize;
  // Without a printer, a file is the only place the pages can go.
  if (report.allowPrintToFile || !printersInstalled()) options |= QAbstractPrintDialog::PrintToFile;
  // A currentPage of 0 or less leaves the current-page choice out of the dialog.
  if (currentPage > 0) options |= QAbstractPrintDialog::PrintCurrentPage;
  return options;
}

// Clamps a typed range to the pages that exist: with 12 pages, 0 to 20 becomes 1 to 12, and a
// toPage of 0 means the last page. Selection is never offered, so it falls back to all pages, as
// AllPages does.
PageRange chosenRange(const QPrinter& printer, const PageList& pages, int currentPage) {
  switch (printer.printRange()) {
    case QPrinter::PageRange:
      return PageRange{
          std::max(1, printer.fromPage()),
          std::min(pages.pageCount(), printer.toPage() ? printer.toPage() : pages.pageCount())};
    case QPrinter::CurrentPage:
      return PageRange{currentPage, currentPage};
    case QPrinter::AllPages:
    case QPrinter::Selection:
      break;
  }
  return PageRange{1, pages.pageCount()};
}

}  // namespace

void setPrintDialogRunner(PrintDialogRunner runner) { dialogRunner() = std::move(runner); }

bool printersInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// Returns false only when the dialog is cancelled; failures while printing throw. The range and
// format are read after the dialog because the user may change both there.
bool printPages(const Report& report, const PageList& pages, QWidget* parent, int currentPage) {
  QPrinter printer(QPrinter::HighResolution);
  setUp(printer, report, pages);
  if (report.showPrintDialog) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOptions(dialogOptions(report, currentPage));
    dialog.setMinMax(1, pages.pageCount());
    if (runDialog(dialog) != QDialog::Accepted) return false;
  }
  const PageRange range = chosenRange(printer, pages, currentPage);
  // PDF output does not paint through Qt: writePdf writes the file from the page list.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    writePdf(pages, printer.outputFileName(), report.documentName, range);
  else
    paintOnPrinter(pages, printer, range);
  return true;
}

// Turns the 1-based inclusive range into 0-based indexes clamped to the list: a range of 3 to 99
// on 10 pages paints indexes 2 to 9.
void paintOnPrinter(const PageList& pages, QPrinter& printer, PageRange range) {
  const int first = std::max(range.first, 1) - 1;
  const int last = std::min(range.last, pages.pageCount()) - 1;
  if (first > last) throw Error("No page of the report lies in the range to print");
  QPainter painter;
  if (!painter.begin(&printer))
    throw IoError("Cannot print on " + printer.printerName().toStdString());
  // The scale follows the printer's resolution, so millimetre positions come out at their true
  // size on paper.
  const PaintScale scale{pixelsPerMm(printer.resolution()), 0};
  for (int i = first; i <= last; ++i) {
    // newPage is called only between pages, because begin() already opened the first.
    if (i > first && !printer.newPage())
      throw IoError("The printer " + printer.printerName().toStdString() + " took no more pages");
    paintPage(painter, pages, i, scale);
  }
  if (!painter.end())
    throw IoError("Printing on " + printer.printerName().toStdString() + " failed");
}

}  // namespace etq
