#pragma once

#include <functional>

class QWidget;

namespace etq {

struct Report;

// Produces a report on its output device, as the original report's Print
// did: "Screen" opens a preview window, "Printer" prints it (with the
// print dialog when the report asks for one), a PDF file writes it to
// pdfFileName, committed only when complete. A file that cannot be
// written is told to the user (which file and why) and ends the command
// silently; other generation and printing errors are thrown; a cancelled
// print dialog prints nothing.
void printReport(Report& report, QWidget* parent = nullptr);

// Shows the report in a new preview window, released when it closes.
void previewReport(Report& report);

}  // namespace etq
