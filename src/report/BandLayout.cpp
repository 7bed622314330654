/*
 * Collects the draw items of one laid-out band with their vertical spans, and the spans that must
 * stay on one page. A page break asks cutAtOrAbove or cutAtOrBelow for a cut through no kept span.
 * splitAt leaves the upper part here and returns the lower part moved up, with cuttable items
 * clipped into both. drawOn copies the items onto a page at the band's origin.
 */
#include "report/BandLayout.h"

#include <algorithm>

#include "report/Units.h"

namespace etq {

namespace {

// Touching a span's edge within kMmEpsilon does not count as crossing it.
bool crosses(double top, double bottom, double cut) {
  return top < cut - kMmEpsilon && bottom > cut + kMmEpsilon;
}

// The part of a frame or vertical line between `from` and `to`.
DrawItem clipped(const DrawItem& item, double from, double to) {
  // Boxes and lines are trimmed to [from, to]; any other kind of item is returned unchanged.
  return std::visit(
      [from, to](auto run) -> DrawItem {
        using Run = decltype(run);
        if constexpr (std::is_same_v<Run, BoxRun>) {
          run.rect.setTop(std::max(run.rect.top(), from));
          run.rect.setBottom(std::min(run.rect.bottom(), to));
        } else if constexpr (std::is_same_v<Run, LineRun>) {
          const double y1 = std::clamp(run.line.y1(), from, to);
          const double y2 = std::clamp(run.line.y2(), from, to);
          run.line.setLine(run.line.x1(), y1, run.line.x2(), y2);
        }
        return run;
      },
      item);
}

}  // namespace

void BandLayout::addWhole(DrawItem item, double top, double bottom) {
  m_items.push_back({std::move(item), top, bottom, false});
  keepTogether(top, bottom);
}

void BandLayout::addCuttable(DrawItem item, double top, double bottom) {
  m_items.push_back({std::move(item), top, bottom, true});
}

void BandLayout::addRule(DrawItem item, double y) {
  m_items.push_back({std::move(item), y, y, false});
}

void BandLayout::keepTogether(double top, double bottom) {
  // Spans of zero or near-zero height, or inverted ones, are not recorded.
  if (bottom - top > kMmEpsilon) m_kept.emplace_back(top, bottom);
}

double BandLayout::cutAtOrAbove(double limit) const {
  // Moving the cut up can land it inside another span, so passes repeat until none moves it. Spans
  // [10,20] and [18,30], limit 25: the cut goes to 18, then 10.
  double cut = std::min(limit, m_height);
  for (bool moved = true; moved && cut > 0;) {
    moved = false;
    for (const auto& [top, bottom] : m_kept)
      if (crosses(top, bottom, cut)) {
        cut = top;
        moved = true;
      }
  }
  return std::max(cut, 0.0);
}

double BandLayout::cutAtOrBelow(double limit) const {
  double cut = limit;
  // The same search going down, to a span's bottom, then capped at the band's height.
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& [top, bottom] : m_kept)
      if (crosses(top, bottom, cut)) {
        cut = bottom;
        moved = true;
      }
  }
  return std::min(cut, m_height);
}

BandLayout BandLayout::splitAt(double cut) {
  BandLayout rest;
  rest.m_height = std::max(0.0, m_height - cut);
  const QPointF up(0, -cut);
  std::vector<Placed> kept;
  for (Placed& p : m_items) {
    // An item wholly above the cut stays; so does an uncuttable item starting above it, even when
    // it reaches past the cut.
    if (p.bottom <= cut + kMmEpsilon || (!p.cuttable && p.top < cut)) {
      kept.push_back(std::move(p));
    } else if (p.top >= cut - kMmEpsilon) {
      rest.m_items.push_back({translated(p.item, up), p.top - cut, p.bottom - cut, p.cuttable});
    } else {
      kept.push_back({clipped(p.item, p.top, cut), p.top, cut, true});
      rest.m_items.push_back(
          {translated(clipped(p.item, cut, p.bottom), up), 0, p.bottom - cut, true});
    }
  }
  m_items = std::move(kept);
  std::vector<std::pair<double, double>> keptSpans;
  for (const auto& [top, bottom] : m_kept) {
    // Spans below the cut move to the rest; spans above it stay, trimmed at the cut.
    if (top >= cut - kMmEpsilon)
      rest.m_kept.emplace_back(top - cut, bottom - cut);
    else
      keptSpans.emplace_back(top, std::min(bottom, cut));
  }
  m_kept = std::move(keptSpans);
  // Height 40 cut at 25 leaves 25 here and 15 in the rest.
  m_height = std::min(m_height, cut);
  return rest;
}

void BandLayout::drawOn(Page& page, QPointF origin) const {
  // Reserved once before the loop so the page's item vector grows a single time.
  page.items.reserve(page.items.size() + m_items.size());
  for (const Placed& p : m_items) page.items.push_back(translated(p.item, origin));
}

}  // namespace etq
