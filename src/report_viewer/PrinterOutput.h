#pragma once

#include <functional>

#include "report/PdfOutput.h"

class QPrintDialog;
class QPrinter;
class QWidget;

namespace etq {

class PageList;
struct Report;

// How the print dialog is run: by default modally (exec()). Tests install
// a runner that answers the real dialog without showing it; nullptr
// restores the default.
using PrintDialogRunner = std::function<int(QPrintDialog& dialog)>;
void setPrintDialogRunner(PrintDialogRunner runner);

// Prints the pages of a generated report as its settings ask. With
// showPrintDialog the print dialog offers the printers, the page range
// (and the page on screen when `currentPage` is not 0) and copies, and
// printing to a file when the report allows it or no printer is installed
// (a PDF file named after the report's pdfFileName, which the user may
// change). Without the dialog the pages go to the default printer, or,
// with no printer installed, to the report's PDF file. Files are PDFs
// committed only when complete. Returns false when the user cancelled;
// failures throw.
bool printPages(const Report& report, const PageList& pages, QWidget* parent, int currentPage = 0);

// The same for a report laid out while it prints: the chosen pages go to
// the printer or the file as they are made and are dropped, so memory
// does not grow with the pages. The dialog's page range needs the number
// of pages: `pageCount` when the caller knows it, else counted first by a
// generation that keeps no page.
bool printReportPages(Report& report, QWidget* parent, int pageCount = 0, int currentPage = 0);

// Draws the pages of `range` on a printer set up for them (full page, no
// margins), each on a sheet of its own. Throws IoError when the printer
// cannot start or take a page.
void paintOnPrinter(const PageList& pages, QPrinter& printer, PageRange range = {});
void paintReportOnPrinter(Report& report, QPrinter& printer, PageRange range = {});

// True when the system has at least one printer.
bool printersInstalled();

}  // namespace etq
