#pragma once

#include <QColor>
#include <QImage>

class QPainter;

namespace etq {

class PageList;

struct PaintScale {
  double pixelsPerMm = 1;
  // The thinnest a line may be drawn, in device pixels; on the screen a
  // hairline stays visible at small zooms.
  double minimumPenPixels = 0;
};

// Draws page `index` of `pages` with its top left corner at the painter's
// origin. Fonts keep their point sizes on the painter's device, so the
// device's resolution must be `pixelsPerMm` (a printer's, a PDF writer's,
// or a picture's set to it).
void paintPage(QPainter& painter, const PageList& pages, int index, const PaintScale& scale);

// A picture of page `index` at `pixelsPerMm`, on paper of `paper` colour.
QImage renderPage(const PageList& pages, int index, double pixelsPerMm,
                  const QColor& paper = Qt::white);

}  // namespace etq
