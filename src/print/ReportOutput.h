#pragma once

class QWidget;

namespace etq {

struct Report;

// Produces a report on its output device, as the original report's Print
// did: "Screen" opens a preview window, "Printer" prints it (with the
// print dialog when the report asks for one), a PDF file writes it to
// pdfFileName, committed only when complete. Generation and printing
// errors are thrown; a cancelled print dialog prints nothing.
void printReport(Report& report, QWidget* parent = nullptr);

// Shows the report in a new preview window, released when it closes.
void previewReport(Report& report);

}  // namespace etq
