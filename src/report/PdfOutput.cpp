/*
 * Writes PDF files through CommittedFile and PdfDocument, either from pages already generated or
 * while streamReport generates them. Both ways go through committed(), so the file takes its name
 * only after the PDF is finished and beforeCommit has run.
 */
#include "report/PdfOutput.h"

#include <algorithm>

#include "base/Errors.h"
#include "report/CommittedFile.h"
#include "report/DisplayList.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/pdf/PdfDocument.h"

namespace etq {

namespace {

// Writes through `write` into a file that takes its name only when all
// went well; a failed write throws what the file system said.
template <typename Write>
void committed(const QString& path, Write&& write) {
  CommittedFile file(path);
  try {
    write(file);
  } catch (const IoError&) {
    // An IoError may come from a failed write to the device. When the file kept such a failure,
    // that one is thrown instead, naming the file system's cause.
    file.throwIfFailed();
    throw;
  }
  file.commit();
}

}  // namespace

void throwNoPageInRange() { throw Error("No page of the report lies in the range to print"); }

void writePdf(const PageList& pages, const QString& path, const QString& title, PageRange range,
              const std::function<void()>& beforeCommit) {
  // The range is clamped to the pages that exist, then made 0-based: for example, 3..100 on 5
  // pages gives indices 2..4.
  const int first = std::max(range.first, 1) - 1;
  const int last = std::min(range.last, pages.pageCount()) - 1;
  if (first > last) throwNoPageInRange();
  committed(path, [&](CommittedFile& file) {
    PdfDocument pdf(file.device(), title);
    for (int i = first; i <= last; ++i) pdf.addPage(pages, i);
    pdf.finish();
    if (beforeCommit) beforeCommit();
  });
}

int writeReportPdf(Report& report, const QString& path, PageRange range,
                   const std::function<void(int pages)>& beforeCommit) {
  int written = 0;
  committed(path, [&](CommittedFile& file) {
    PdfDocument pdf(file.device(), report.documentName);
    streamReport(report, [&](const PageList& pages, int index) {
      // Pages outside the range are still laid out but not written, so page numbers match the
      // whole report.
      if (range.holds(index)) pdf.addPage(pages, index);
    });
    // This is checked only after generation, because the page count is not known before.
    if (pdf.pageCount() == 0) throwNoPageInRange();
    pdf.finish();
    written = pdf.pageCount();
    if (beforeCommit) beforeCommit(written);
  });
  return written;
}

}  // namespace etq
