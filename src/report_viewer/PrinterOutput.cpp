/*
 * Prints report pages through a Qt printer, sending them either to a PDF file or to a printer.
 * printPages and printReportPages each wrap their pages in a PageSource. printFrom sets up a
 * QPrinter for that source and runs the print dialog when the report asks for one. It then
 * dispatches on the printer's output format to the source's toPdf or toPrinter, with the chosen
 * page range. SheetPainter draws one page per sheet, asking for a new sheet only between pages.
 * The dialog runner is a replaceable function-local static; while it is empty the dialog runs with
 * exec().
 */
#include "report_viewer/PrinterOutput.h"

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
#include "report/ReportGenerator.h"
#include "report/Units.h"

namespace etq {

namespace {

// A function-local static exists from its first use. Setting it to an empty function brings back
// the modal default in runDialog.
PrintDialogRunner& dialogRunner() {
  static PrintDialogRunner runner;
  return runner;
}

int runDialog(QPrintDialog& dialog) {
  return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}

// What is printed: the number of pages and their paper, and how the
// chosen ones reach a PDF file or a printer.
struct PageSource {
  int count = 0;
  QSizeF paper;
  std::function<void(const QString& path, PageRange range)> toPdf;
  std::function<void(QPrinter& printer, PageRange range)> toPrinter;
};

void setUp(QPrinter& printer, const Report& report, const PageSource& source) {
  printer.setDocName(report.documentName);
  printer.setPageLayout(pageLayoutFor(source.paper));
  printer.setFullPage(true);
  // The default range is every page, from 1 to the source's count.
  printer.setFromTo(1, source.count);
  // With no printer installed, the output is set to PDF at the report's resolved path before the
  // dialog opens, so the dialog starts from that file.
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
  // A currentPage of 0 or less means no page is on screen, so the current-page choice is offered
  // only for positive values.
  if (currentPage > 0) options |= QAbstractPrintDialog::PrintCurrentPage;
  return options;
}

PageRange chosenRange(const QPrinter& printer, int count, int currentPage) {
  switch (printer.printRange()) {
    case QPrinter::PageRange:
      // QPrinter reports 0 for an unset bound. For example, with count 10, from 3 and to 0 the
      // range is {3, 10}, and from 0 becomes 1.
      return PageRange{std::max(1, printer.fromPage()),
                       std::min(count, printer.toPage() ? printer.toPage() : count)};
    case QPrinter::CurrentPage:
      return PageRange{currentPage, currentPage};
    case QPrinter::AllPages:
    case QPrinter::Selection:
      break;
  }
  // AllPages and Selection both print every page, from 1 to count.
  return PageRange{1, count};
}

bool printFrom(const Report& report, const PageSource& source, QWidget* parent, int currentPage) {
  QPrinter printer(QPrinter::HighResolution);
  setUp(printer, report, source);
  if (report.showPrintDialog) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOptions(dialogOptions(report, currentPage));
    dialog.setMinMax(1, source.count);
    // A cancelled dialog returns false before anything is written.
    if (runDialog(dialog) != QDialog::Accepted) return false;
  }
  const PageRange range = chosenRange(printer, source.count, currentPage);
  // The decision follows the printer's output format, so choosing a file in the dialog sends the
  // pages to the PDF path the dialog left in outputFileName().
  if (printer.outputFormat() == QPrinter::PdfFormat)
    source.toPdf(printer.outputFileName(), range);
  else
    source.toPrinter(printer, range);
  return true;
}

// Draws pages on a printer, each on a sheet of its own.
class SheetPainter {
 public:
  explicit SheetPainter(QPrinter& printer) : m_printer(printer) {
    if (!m_painter.begin(&printer))
      throw IoError("Cannot print on " + printer.printerName().toStdString());
    // The scale is set from the printer's resolution, so the same page drawing serves any device.
    m_scale = PaintScale{pixelsPerMm(printer.resolution()), 0};
  }
  void paint(const PageList& pages, int index) {
    // The first page draws on the sheet that begin() opened. Every later page first asks for a new
    // sheet, so two pages never share one.
    if (m_sheets > 0 && !m_printer.newPage())
      throw IoError("The printer " + m_printer.printerName().toStdString() + " took no more pages");
    paintPage(m_painter, pages, index, m_scale);
    ++m_sheets;
  }
  int sheets() const { return m_sheets; }
  void end() {
    if (!m_painter.end())
      throw IoError("Printing on " + m_printer.printerName().toStdString() + " failed");
  }

 private:
  QPrinter& m_printer;
  QPainter m_painter;
  PaintScale m_scale;
  int m_sheets = 0;
};

}  // namespace

void setPrintDialogRunner(PrintDialogRunner runner) { dialogRunner() = std::move(runner); }

bool printersInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool printPages(const Report& report, const PageList& pages, QWidget* parent, int currentPage) {
  // The lambdas capture pages and report by reference and are called only inside printFrom, before
  // this function returns.
  PageSource source{
      pages.pageCount(), pages.paperSize(),
      [&](const QString& path, PageRange range) {
        writePdf(pages, path, report.documentName, range);
      },
      [&](QPrinter& printer, PageRange range) { paintOnPrinter(pages, printer, range); }};
  return printFrom(report, source, parent, currentPage);
}

bool printReportPages(Report& report, QWidget* parent, int pageCount, int currentPage) {
  // A count at or below zero is replaced by counting the report's pages, which the dialog's page
  // range needs.
  if (pageCount <= 0) pageCount = countPages(report);
  PageSource source{
      pageCount, report.pageSize(),
      [&](const QString& path, PageRange range) { writeReportPdf(report, path, range); },
      [&](QPrinter& printer, PageRange range) { paintReportOnPrinter(report, printer, range); }};
  return printFrom(report, source, parent, currentPage);
}

void paintOnPrinter(const PageList& pages, QPrinter& printer, PageRange range) {
  // The 1-based range becomes 0-based indexes clamped to the pages held. For example, {0, 50} on
  // 12 pages gives indexes 0 to 11.
  const int first = std::max(range.first, 1) - 1;
  const int last = std::min(range.last, pages.pageCount()) - 1;
  // An empty range throws before the printer is begun, so no empty job starts.
  if (first > last) throwNoPageInRange();
  SheetPainter sheets(printer);
  for (int i = first; i <= last; ++i) sheets.paint(pages, i);
  sheets.end();
}

void paintReportOnPrinter(Report& report, QPrinter& printer, PageRange range) {
  if (range.first > range.last) throwNoPageInRange();
  SheetPainter sheets(printer);
  // streamReport hands over each page as it is made. Only pages inside the range are painted, so a
  // range past the end paints nothing and the check after the stream throws.
  streamReport(report, [&](const PageList& pages, int index) {
    if (range.holds(index)) sheets.paint(pages, index);
  });
  if (sheets.sheets() == 0) throwNoPageInRange();
  sheets.end();
}

}  // namespace etq
