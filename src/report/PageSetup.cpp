/*
 * Builds the QPageLayout that printers and PDF writers take for a report's sheet.
 */
#include "report/PageSetup.h"

#include <QMarginsF>
#include <QPageSize>
#include <algorithm>

namespace etq {

QPageLayout pageLayoutFor(QSizeF sheetMm) {
  // QPageSize takes the upright size, and the orientation brings the sides back: for example,
  // 297x210 becomes 210x297 in landscape.
  const bool landscape = sheetMm.width() > sheetMm.height();
  const QSizeF upright(std::min(sheetMm.width(), sheetMm.height()),
                       std::max(sheetMm.width(), sheetMm.height()));
  const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace etq
