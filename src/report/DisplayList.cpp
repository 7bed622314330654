/*
 * Moves draw items, and stores pages together with the fonts and images they share. Pages are kept
 * in a map keyed by their number, so dropping some leaves the others' numbers unchanged. Draw
 * items refer to fonts and images by their index in vectors.
 */
#include "report/DisplayList.h"

#include <stdexcept>

namespace etq {

DrawItem translated(const DrawItem& item, QPointF offset) {
  return std::visit(
      [offset](auto run) -> DrawItem {
        using Run = decltype(run);
        if constexpr (std::is_same_v<Run, TextRun>) {
          run.origin += offset;
          // A null clip means the text is drawn whole, so it stays null.
          if (!run.clip.isNull()) run.clip.translate(offset);
        } else if constexpr (std::is_same_v<Run, LineRun>) {
          run.line.translate(offset);
        } else {
          run.rect.translate(offset);
        }
        return run;
      },
      item);
}

PageList::PageList(QSizeF paperMm) : m_paper(paperMm) {}

Page& PageList::appendPage() {
  // The number comes from m_count, not from the map's size, so a page appended after a drop still
  // gets the next number.
  return m_pages.emplace_hint(m_pages.end(), m_count++, Page{})->second;
}

void PageList::dropPagesOutside(int first, int last, int end, int keep) {
  for (auto it = m_pages.begin(); it != m_pages.end();) {
    const int index = it->first;
    // Pages from end onward are kept whatever the range, and so is keep. For example, first=3,
    // last=4, end=6 and keep=0 over pages 0..7 drops pages 1, 2 and 5.
    if (index < end && index != keep && (index < first || index > last))
      it = m_pages.erase(it);
    else
      ++it;
  }
}

uint16_t PageList::addFont(const QFont& font) {
  for (size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i] == font) return static_cast<uint16_t>(i);
  // The index must fit the uint16_t that a TextRun holds. The linear search keeps equal fonts from
  // being stored twice.
  if (m_fonts.size() >= 0xFFFF) throw std::length_error("Too many fonts in one report");
  m_fonts.push_back(font);
  return static_cast<uint16_t>(m_fonts.size() - 1);
}

uint32_t PageList::addImage(const QImage& image) {
  for (size_t i = 0; i < m_images.size(); ++i)
    if (m_images[i].cacheKey() == image.cacheKey()) return static_cast<uint32_t>(i);
  m_images.push_back(image);
  return static_cast<uint32_t>(m_images.size() - 1);
}

}  // namespace etq
