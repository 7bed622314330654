#include "print/ReportOutput.h"

#include <memory>

#include "app/Messages.h"
#include "print/Preview.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report_viewer/PrinterOutput.h"

namespace etq {

void previewReport(Report& report) {
  auto preview = std::make_unique<TF_Preview>();
  preview->Execute(report);
}

void printReport(Report& report, QWidget* parent) {
  if (report.device == OutputDevice::Screen) {
    previewReport(report);
    return;
  }
  // Laid out while written: no page is kept once it is on paper or in
  // the file.
  tellingFileFailures(parent, [&] {
    if (report.device == OutputDevice::PdfFile) {
      HourglassCursor hourglass;
      writeReportPdf(report, report.resolvedPdfPath());
      return;
    }
    int pages = 0;
    {
      HourglassCursor hourglass;
      pages = countPages(report);
    }
    printReportPages(report, parent, pages);
  });
}

}  // namespace etq
