#pragma once

#include <QString>
#include <functional>

namespace etq {

class PageList;

// Pages first to last (1-based, inclusive); the default is all of them.
struct PageRange {
  int first = 1;
  int last = 1 << 30;
};

// Writes the pages to a PDF file at `path`, titled `title`: text stays
// text (selectable, fonts embedded), one PDF page per page, on paper of
// the pages' size. The file is committed only when complete (see
// CommittedFile); failures of the file system throw FileError, others
// IoError. `beforeCommit` runs when the file is complete, before it takes
// its name; when it throws, the file is dropped.
void writePdf(const PageList& pages, const QString& path, const QString& title,
              PageRange range = {}, const std::function<void()>& beforeCommit = {});

}  // namespace etq
