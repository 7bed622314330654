#pragma once

#include <QString>
#include <functional>

namespace etq {

class PageList;
struct Report;

// Pages first to last (1-based, inclusive); the default is all of them.
struct PageRange {
  int first = 1;
  int last = 1 << 30;

  // Whether the page of 0-based `index` lies in the range.
  bool holds(int index) const { return index + 1 >= first && index + 1 <= last; }
};

// The failure of a range that holds no page of the report.
[[noreturn]] void throwNoPageInRange();

// Writes the pages to a PDF file at `path`, titled `title`: text stays
// text (selectable, fonts embedded), one PDF page per page, on paper of
// the pages' size. The file is committed only when complete (see
// CommittedFile); failures of the file system throw FileError, others
// IoError. `beforeCommit` runs when the file is complete, before it takes
// its name; when it throws, the file is dropped.
void writePdf(const PageList& pages, const QString& path, const QString& title,
              PageRange range = {}, const std::function<void()>& beforeCommit = {});

// The same for a report generated while it is written: each page goes to
// the file as soon as it is laid out and is dropped, so memory does not
// grow with the pages. `beforeCommit` gets the number of pages written.
// Returns that number.
int writeReportPdf(Report& report, const QString& path, PageRange range = {},
                   const std::function<void(int pages)>& beforeCommit = {});

}  // namespace etq
