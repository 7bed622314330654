/*
 * Picks the file name for a report save. withFormatExtension swaps the other format's extension
 * for this format's, and exportFileName then adds ".pdf" to a PDF name that still lacks it.
 */
#include "print/ExportFileName.h"

#include <QStringList>

namespace etq {
namespace {

QStringList extensionsOf(ExportFormat format) {
  if (format == ExportFormat::Pdf) return {QStringLiteral(".pdf")};
  return {QStringLiteral(".xlsx"), QStringLiteral(".xls")};
}

ExportFormat other(ExportFormat format) {
  return format == ExportFormat::Pdf ? ExportFormat::Excel : ExportFormat::Pdf;
}

}  // namespace

QString formatExtension(ExportFormat format) {
  return format == ExportFormat::Pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx");
}

QString withFormatExtension(const QString& path, ExportFormat format) {
  // For Pdf, "rel.XLS" ends with ".xls" when case is ignored, loses those four characters and
  // becomes "rel.pdf".
  for (const QString& extension : extensionsOf(other(format)))
    if (path.endsWith(extension, Qt::CaseInsensitive))
      return path.chopped(extension.size()) + u'.' + formatExtension(format);
  return path;
}

QString exportFileName(const QString& path, ExportFormat format) {
  const QString named = withFormatExtension(path, format);
  if (format == ExportFormat::Pdf && !named.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    return named + QStringLiteral(".pdf");
  return named;
}

}  // namespace etq
