#include "report/PdfOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "base/Errors.h"
#include "report/CommittedFile.h"
#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/PageSetup.h"
#include "report/Units.h"

namespace etq {

void writePdf(const PageList& pages, const QString& path, const QString& title, PageRange range,
              const std::function<void()>& beforeCommit) {
  const int first = std::max(range.first, 1) - 1;
  const int last = std::min(range.last, pages.pageCount()) - 1;
  if (first > last) throw Error("No page of the report lies in the range to print");
  CommittedFile file(path);
  {
    QPdfWriter writer(&file.device());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Etiquetas"));
    writer.setPageLayout(pageLayoutFor(pages.paperSize()));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.throwIfFailed();
      throw IoError("Cannot start the PDF file " + path.toStdString());
    }
    const PaintScale scale{pixelsPerMm(writer.resolution()), 0};
    for (int i = first; i <= last; ++i) {
      if (i > first && !writer.newPage()) {
        file.throwIfFailed();
        throw IoError("Cannot add a page to the PDF file " + path.toStdString());
      }
      paintPage(painter, pages, i, scale);
    }
    painter.end();
  }
  if (beforeCommit) beforeCommit();
  file.commit();
}

}  // namespace etq
