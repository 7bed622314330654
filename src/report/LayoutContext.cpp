/*
 * Measures text for layout at 1200 dpi, and keeps one FontEntry per ReportFont for a generation.
 * LayoutContext::font() builds an entry on first request: it registers the QFont with the page
 * list and takes ascent, descent and line spacing in millimetres. Where Qt neither hints nor
 * shapes the font, the entry also keeps its TrueType face, so widthOf() can add cached glyph
 * advances instead of asking QFontMetricsF. Text the face cannot map one glyph per character goes
 * to the metrics instead.
 */
#include "report/LayoutContext.h"

#include <QImage>
#include <QRawFont>
#include <cmath>

#include "report/DisplayList.h"
#include "report/Units.h"
#include "report/pdf/TrueTypeFace.h"

namespace etq {

namespace {

constexpr double kLayoutPixelsPerMm = pixelsPerMm(kLayoutDpi);

}  // namespace

QPaintDevice* layoutDevice() {
  // Built once, on the first call. A 1x1 picture is enough, since QFontMetricsF only reads its
  // resolution; 1200 / 0.0254 gives 47244 dots per metre.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

FontEntry::FontEntry() = default;

FontEntry::~FontEntry() = default;

// Qt's unhinted advance: FreeType's linear advance (16.16 pixels) cut
// to 64ths of a pixel.
int32_t FontEntry::fixedAdvance(int fontUnits) const {
  const int64_t pixels = static_cast<int64_t>(facePixels);
  const int64_t upem = face->unitsPerEm();
  // Scales font units to 16.16 fixed pixels, rounded to nearest; the shift by 10 leaves 64ths of a
  // pixel. For example, 1000 units at 200 pixels and 2048 units per em gives 6400000, then 6250,
  // which is about 97.66 pixels. 64-bit math keeps the product from overflowing.
  const int64_t linear = (fontUnits * pixels * 65536 + upem / 2) / upem;
  return static_cast<int32_t>(linear >> 10);
}

double FontEntry::widthOf(const QString& text) const {
  if (face) {
    int64_t fixed = 0;
    bool direct = true;
    for (QChar ch : text) {
      const uint16_t glyph = drawnOneToOne(ch.unicode()) ? face->glyphOf(ch.unicode()) : 0;
      // A missing glyph, or a character not drawn one to one, sends the whole text to Qt's
      // metrics, so a text is never measured partly each way.
      if (glyph == 0 || glyph >= fixedAdvances.size()) {
        direct = false;
        break;
      }
      int32_t& advance = fixedAdvances[glyph];
      // Measured on first use and cached in the mutable vector, which lets widthOf stay const.
      if (advance < 0) advance = fixedAdvance(face->advance(glyph));
      fixed += advance;
    }
    // Each glyph is rounded to 64ths before the sum, which is converted once: from 64ths to layout
    // pixels to millimetres.
    if (direct) return static_cast<double>(fixed) / 64 / kLayoutPixelsPerMm;
  }
  return metrics->horizontalAdvance(text) / kLayoutPixelsPerMm;
}

LayoutContext::LayoutContext(PageList& pages, DateText dateText, double printDate)
    : m_pages(pages), m_dateText(std::move(dateText)), m_printDate(printDate) {}

const FontEntry& LayoutContext::font(const ReportFont& spec) {
  // Entries are held by unique_ptr, so references returned earlier stay valid as the vector grows.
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
  // Only where Qt itself neither shapes nor hints, and the face has
  // advances to read.
  auto face = std::make_unique<TrueTypeFace>(QRawFont::fromFont(entry->font));
  // Otherwise the face is dropped, and the entry measures with Qt's metrics only.
  if (face->embeddable() && entry->font.hintingPreference() == QFont::PreferNoHinting &&
      (entry->font.styleStrategy() & QFont::PreferNoShaping)) {
    // Qt sizes the face in whole pixels of the layout device.
    entry->facePixels = std::round(entry->font.pointSizeF() * kLayoutDpi / 72.0);
    entry->fixedAdvances.assign(static_cast<size_t>(face->glyphCount()), -1);
    entry->face = std::move(face);
  }
  m_fonts.push_back(std::move(entry));
  return *m_fonts.back();
}

}  // namespace etq
