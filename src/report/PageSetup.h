#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace etq {

// A page layout for a sheet of `sheetMm` (width and height as drawn) with
// no margins, so a device's origin is the sheet's top left corner, as the
// page lists expect. The size is kept exactly, not snapped to the nearest
// standard paper.
QPageLayout pageLayoutFor(QSizeF sheetMm);

}  // namespace etq
