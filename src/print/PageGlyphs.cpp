/*
 * Draws the 16-pixel page button icons. First and Previous get a dark blue triangle pointing left,
 * Next and Last one pointing right, and First and Last add a bar at the triangle's tip.
 */
#include "print/PageGlyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace etq {

QIcon pageGlyph(PageGlyph glyph) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(Qt::darkBlue));
  const bool backwards = glyph == PageGlyph::First || glyph == PageGlyph::Previous;
  const QPolygonF left{QPointF(11, 3), QPointF(11, 13), QPointF(5, 8)};
  const QPolygonF right{QPointF(5, 3), QPointF(5, 13), QPointF(11, 8)};
  p.drawPolygon(backwards ? left : right);
  if (glyph == PageGlyph::First) p.drawRect(QRectF(3, 3, 2, 10));
  if (glyph == PageGlyph::Last) p.drawRect(QRectF(11, 3, 2, 10));
  return QIcon(pixmap);
}

}  // namespace etq
