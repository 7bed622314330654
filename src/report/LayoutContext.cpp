#include "report/LayoutContext.h"

#include <QImage>

#include "report/DisplayList.h"
#include "report/Units.h"

namespace etq {

namespace {

constexpr double kLayoutPixelsPerMm = pixelsPerMm(kLayoutDpi);

}  // namespace

QPaintDevice* layoutDevice() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

double FontEntry::widthOf(const QString& text) const {
  return metrics->horizontalAdvance(text) / kLayoutPixelsPerMm;
}

LayoutContext::LayoutContext(PageList& pages, DateText dateText, double printDate)
    : m_pages(pages), m_dateText(std::move(dateText)), m_printDate(printDate) {}

const FontEntry& LayoutContext::font(const ReportFont& spec) {
  for (const auto& entry : m_fonts)
    if (entry->spec == spec) return *entry;
  auto entry = std::make_unique<FontEntry>();
  entry->spec = spec;
  entry->font = toQFont(spec);
  entry->index = m_pages.addFont(entry->font);
  entry->metrics = std::make_unique<QFontMetricsF>(entry->font, layoutDevice());
  entry->ascent = entry->metrics->ascent() / kLayoutPixelsPerMm;
  entry->descent = entry->metrics->descent() / kLayoutPixelsPerMm;
  entry->lineSpacing = entry->metrics->lineSpacing() / kLayoutPixelsPerMm;
  m_fonts.push_back(std::move(entry));
  return *m_fonts.back();
}

}  // namespace etq
