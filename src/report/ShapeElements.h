#pragma once

#include <QImage>

#include "report/Element.h"

namespace etq {

// A line from (left, top): across `width` when horizontal, down `height`
// when vertical, `weightPt` points thick and centred on that path.
class LineElement : public Element {
 public:
  bool vertical = false;
  double weightPt = 0.75;

  double layout(LayoutContext& context, BandLayout& out) const override;
};

// The outline of the element's box.
class FrameElement : public Element {
 public:
  double penPt = 0.75;

  double layout(LayoutContext& context, BandLayout& out) const override;
};

// A picture filling its box, or, with keepAspect, as large as fits and
// centred in it.
class PictureElement : public Element {
 public:
  QImage image;
  bool keepAspect = false;

  double layout(LayoutContext& context, BandLayout& out) const override;
};

}  // namespace etq
