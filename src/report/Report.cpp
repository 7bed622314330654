#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace etq {

namespace {

const QString kDocumentsMacro = QStringLiteral("($MyDocuments)");

// The user's documents folder, made as a desktop makes it at login when
// it is missing; the home folder when it cannot be made.
QString documentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) return QDir::homePath();
  if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return folder;
  return QDir::homePath();
}

}  // namespace

Band& Report::addDetail(double heightMm) { return detail.emplace_back(heightMm); }

QSizeF Report::pageSize() const {
  const double shortSide = std::min(paperSize.width(), paperSize.height());
  const double longSide = std::max(paperSize.width(), paperSize.height());
  if (orientation == QPageLayout::Landscape) return QSizeF(longSide, shortSide);
  return paperSize;
}

QString Report::resolvedPdfPath() const {
  if (pdfFileName.isEmpty())
    return documentsFolder() + u'/' + documentName + QStringLiteral(".pdf");
  if (!pdfFileName.startsWith(kDocumentsMacro)) return pdfFileName;
  QString rest = pdfFileName.mid(kDocumentsMacro.size());
  if (rest.startsWith(u'\\') || rest.startsWith(u'/')) rest.remove(0, 1);
  return documentsFolder() + u'/' + rest;
}

}  // namespace etq
