#include "report/Report.h"

#include <QDir>
#include <QStandardPaths>

namespace etq {

namespace {

const QString kDocumentsMacro = QStringLiteral("($MyDocuments)");

QString documentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QDir::homePath() : folder;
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
