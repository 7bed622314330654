#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "report/ReportFont.h"

class QPaintDevice;

namespace etq {

class PageList;
class Query;
class TrueTypeFace;

// A font ready for laying out: its QFont, its index in the page list, and
// its measures in millimetres at the layout resolution.
struct FontEntry {
  FontEntry();
  ~FontEntry();
  FontEntry(const FontEntry&) = delete;
  FontEntry& operator=(const FontEntry&) = delete;

  ReportFont spec;
  QFont font;
  uint16_t index = 0;
  double ascent = 0;
  double descent = 0;
  double lineSpacing = 0;
  // Measures at the layout resolution (see layoutDevice()).
  std::unique_ptr<QFontMetricsF> metrics;
  // Latin text is measured from the face's advances, as Qt measures it
  // unshaped and unhinted, without a text layout per text.
  std::unique_ptr<TrueTypeFace> face;
  double facePixels = 0;  // the face's size in layout pixels
  // Each glyph's advance in 64ths of a layout pixel, as Qt rounds it; -1
  // until measured.
  mutable std::vector<int32_t> fixedAdvances;

  double widthOf(const QString& text) const;

 private:
  int32_t fixedAdvance(int fontUnits) const;
};

// What elements read while a band is laid out: the current row of the data
// pipeline (null without one, or when the report has no rows), the page
// the band goes on, the date of the printing, and the page list that
// collects fonts and pictures. One per generation.
class LayoutContext {
 public:
  using DateText = std::function<QString(double dayCount)>;

  LayoutContext(PageList& pages, DateText dateText, double printDate);
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;

  PageList& pages() { return m_pages; }
  const FontEntry& font(const ReportFont& spec);

  const Query* row = nullptr;
  int pageNumber = 1;

  QString printDateText() const { return m_dateText(m_printDate); }

 private:
  PageList& m_pages;
  DateText m_dateText;
  double m_printDate;
  std::vector<std::unique_ptr<FontEntry>> m_fonts;
};

// The device every text is measured on: fine enough (1200 dots per inch)
// that breaking lines does not depend on pixel rounding.
QPaintDevice* layoutDevice();
inline constexpr double kLayoutDpi = 1200;

}  // namespace etq
