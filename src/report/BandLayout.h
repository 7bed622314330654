#pragma once

#include <utility>
#include <vector>

#include "report/DisplayList.h"

namespace etq {

// One band laid out for one row: what it draws, in millimetres from the
// band's top left corner, and how tall it came out. When a band does not
// fit on what is left of a page it is cut between two of its parts: never
// through a line of text, a picture or a table row (the spans kept
// together); frames and vertical lines that cross the cut are drawn in
// part on each side.
class BandLayout {
 public:
  double height() const { return m_height; }
  void setHeight(double height) { m_height = height; }
  bool empty() const { return m_items.empty(); }

  // An item that may not be cut: it is kept together.
  void addWhole(DrawItem item, double top, double bottom);
  // A frame or a vertical line, which may be drawn in parts.
  void addCuttable(DrawItem item, double top, double bottom);
  // A horizontal line.
  void addRule(DrawItem item, double y);
  // Keeps [top, bottom] on one page (a table row and its lines).
  void keepTogether(double top, double bottom);

  // The lowest cut at or above `limit` that goes through no kept span; 0
  // when there is none.
  double cutAtOrAbove(double limit) const;
  // The highest cut at or below `limit` that goes through no kept span
  // (for a part that cannot fit anywhere: it then overflows its page).
  double cutAtOrBelow(double limit) const;

  // Keeps what lies above `cut` and returns the rest, moved up by `cut`.
  BandLayout splitAt(double cut);

  // Adds the items to `page`, moved by `origin`.
  void drawOn(Page& page, QPointF origin) const;

 private:
  struct Placed {
    DrawItem item;
    double top;
    double bottom;
    bool cuttable;
  };

  double m_height = 0;
  std::vector<Placed> m_items;
  std::vector<std::pair<double, double>> m_kept;
};

}  // namespace etq
