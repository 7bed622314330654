#include "print/ReportOutput.h"

#include <memory>

#include "app/Messages.h"
#include "print/Preview.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/viewer/PrinterOutput.h"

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
  std::unique_ptr<PageList> pages;
  {
    HourglassCursor hourglass;
    pages = generateReport(report);
  }
  tellingFileFailures(parent, [&] {
    if (report.device == OutputDevice::PdfFile) {
      HourglassCursor hourglass;
      writePdf(*pages, report.resolvedPdfPath(), report.documentName);
      return;
    }
    printPages(report, *pages, parent);
  });
}

}  // namespace etq
