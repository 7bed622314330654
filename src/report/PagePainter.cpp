/*
 * Draws a page's display list with a QPainter, turning millimetres into device pixels. ItemPainter
 * visits each DrawItem. It remembers the current font index, so the painter's font is not set
 * again for every run, and it sets a pen for each line or box. renderPage makes a picture whose
 * resolution matches pixelsPerMm, fills it with the paper colour and paints the page into it.
 */
#include "report/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "report/DisplayList.h"
#include "report/Units.h"

namespace etq {

namespace {

class ItemPainter {
 public:
  // The font scale is, for example, 4 pixels per mm on a 96 dpi device: 4 * 25.4 / 96 = 1.058, so
  // a 10 pt font is set at 10.58 pt.
  ItemPainter(QPainter& painter, const PageList& pages, const PaintScale& scale)
      : m_p(painter),
        m_pages(pages),
        m_scale(scale.pixelsPerMm),
        m_minPen(scale.minimumPenPixels),
        // Fonts follow the device's whole-number resolution; their sizes
        // make up for what that rounding lost.
        m_fontScale(scale.pixelsPerMm * kMmPerInch / painter.device()->logicalDpiY()) {
    m_p.setPen(Qt::black);
  }

  void operator()(const TextRun& run) {
    // m_font starts at -1, which no uint16_t index equals, so the first text always sets the font.
    if (run.font != m_font) {
      m_p.setFont(deviceFont(run.font));
      m_font = run.font;
    }
    if (run.clip.isNull()) {
      m_p.drawText(at(run.origin), run.text);
      return;
    }
    // save and restore limit the clip to this run; IntersectClip keeps any clip the caller set.
    m_p.save();
    m_p.setClipRect(at(run.clip), Qt::IntersectClip);
    m_p.drawText(at(run.origin), run.text);
    m_p.restore();
  }
  void operator()(const LineRun& run) {
    // The pen is set for each item, because lines and boxes carry their own widths.
    m_p.setPen(pen(run.widthPt, Qt::FlatCap));
    m_p.drawLine(QLineF(at(run.line.p1()), at(run.line.p2())));
  }
  void operator()(const BoxRun& run) {
    m_p.setPen(pen(run.penPt, Qt::SquareCap));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(at(run.rect));
  }
  // The image is scaled to fill the run's rectangle.
  void operator()(const ImageRun& run) { m_p.drawImage(at(run.rect), m_pages.image(run.image)); }

 private:
  QFont deviceFont(uint16_t index) const {
    QFont font = m_pages.font(index);
    // The size is changed only when the scale is not 1, so fonts are left as they are on devices
    // already at pixelsPerMm.
    if (std::abs(m_fontScale - 1) > 1e-6) font.setPointSizeF(font.pointSizeF() * m_fontScale);
    return font;
  }
  QPointF at(QPointF mm) const { return mm * m_scale; }
  QRectF at(const QRectF& mm) const { return QRectF(at(mm.topLeft()), mm.size() * m_scale); }
  QPen pen(double points, Qt::PenCapStyle cap) const {
    // For example, 0.75 pt is 0.265 mm; at 2 pixels per mm that is 0.53 pixels, raised to
    // minimumPenPixels when that is larger.
    const double width = std::max(mmFromPoints(points) * m_scale, m_minPen);
    QPen p(Qt::black, width, Qt::SolidLine, cap, Qt::MiterJoin);
    return p;
  }

  QPainter& m_p;
  const PageList& m_pages;
  double m_scale;
  double m_minPen;
  double m_fontScale;
  int m_font = -1;
};

}  // namespace

void paintPage(QPainter& painter, const PageList& pages, int index, const PaintScale& scale) {
  ItemPainter draw(painter, pages, scale);
  for (const DrawItem& item : pages.page(index).items) std::visit(draw, item);
}

QImage renderPage(const PageList& pages, int index, double pixelsPerMm, const QColor& paper) {
  const QSizeF sheet = pages.paperSize() * pixelsPerMm;
  // At least 1x1, so a tiny scale still gives a valid image.
  QImage image(std::max(1, qRound(sheet.width())), std::max(1, qRound(sheet.height())),
               QImage::Format_RGB32);
  // Gives the picture the resolution paintPage requires; for example, 4 pixels per mm gives 4000
  // dots per metre.
  const int dotsPerMeter = qRound(pixelsPerMm * 1000);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(paper);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  // A minimum pen of 1 pixel keeps hairlines visible in the picture.
  paintPage(painter, pages, index, PaintScale{pixelsPerMm, 1.0});
  return image;
}

}  // namespace etq
