#pragma once

#include <string>

namespace etq {

class BandLayout;
class LayoutContext;

// Something a band prints, placed in millimetres from the band's top left
// corner. Definitions are plain data: callers set the fields and may change
// them between generations (a window fills a label before printing).
class Element {
 public:
  virtual ~Element() = default;

  std::string name;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  // Adds what the element draws for the current row and page to `out`,
  // and returns the height it took. Only an element that stretches() may
  // take more than `height`; the band grows with it.
  virtual double layout(LayoutContext& context, BandLayout& out) const = 0;
  virtual bool stretches() const { return false; }
};

}  // namespace etq
