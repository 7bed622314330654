/*
 * Turns lines, frames and pictures into runs of the band layout; each returns its box height as
 * the space it takes.
 */
#include "report/ShapeElements.h"

#include "report/BandLayout.h"
#include "report/DisplayList.h"
#include "report/LayoutContext.h"

namespace etq {

double LineElement::layout(LayoutContext&, BandLayout& out) const {
  if (vertical) {
    // A vertical line, like a frame, may be cut by a page break; a horizontal one is a rule at one
    // y.
    out.addCuttable(LineRun{QLineF(left, top, left, top + height), weightPt}, top, top + height);
    return height;
  }
  out.addRule(LineRun{QLineF(left, top, left + width, top), weightPt}, top);
  return height;
}

double FrameElement::layout(LayoutContext&, BandLayout& out) const {
  out.addCuttable(BoxRun{QRectF(left, top, width, height), penPt}, top, top + height);
  return height;
}

double PictureElement::layout(LayoutContext& context, BandLayout& out) const {
  // A null image keeps its space and draws nothing.
  if (image.isNull()) return height;
  QRectF box(left, top, width, height);
  if (keepAspect) {
    // A 200×100 image in a 50×50 box becomes 50×25, moved down 12.5 mm to sit centred; added
    // whole, it is never split.
    QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    box = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
  }
  out.addWhole(ImageRun{box, context.pages().addImage(image)}, box.top(), box.bottom());
  return height;
}

}  // namespace etq
