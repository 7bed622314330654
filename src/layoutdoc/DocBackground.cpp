/*
 * Paints the page background once into an A4 image at 150 dots per inch and gives every caller
 * that same image. drawBackground scales the painter so every coordinate after the scale is in
 * millimetres, measured against kSheetWidthMm and kSheetHeightMm. docBackground keeps the result
 * in a function-local static, built on the first call.
 */
#include "layoutdoc/DocBackground.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "layoutdoc/DocPage.h"

namespace etq::layoutdoc {
namespace {

// 150 / 25.4 is about 5.906 dots per millimetre.
constexpr double kDotsPerMm = 150 / 25.4;

// Pale enough that black text stays as legible as on white paper.
const QColor kLine(0xb4, 0xc3, 0xd3);
const QColor kBand(0xee, 0xf3, 0xf8);

QImage drawBackground() {
  // 210 mm by 297 mm gives 1240 by 1754 pixels after rounding. The 5906 dots per metre let a
  // consumer map those pixels back onto an A4 sheet.
  QImage image(qRound(kSheetWidthMm * kDotsPerMm), qRound(kSheetHeightMm * kDotsPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
  image.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(kDotsPerMm, kDotsPerMm);  // from here on, millimetres

  QLinearGradient head(0, 5, 0, 10);
  head.setColorAt(0, kBand);
  head.setColorAt(1, Qt::white);
  p.fillRect(QRectF(5, 5, kSheetWidthMm - 10, 5), head);

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kLine, 0.5));
  p.drawRect(QRectF(5, 5, kSheetWidthMm - 10, kSheetHeightMm - 10));
  p.setPen(QPen(kLine, 0.2));
  p.drawRect(QRectF(6.2, 6.2, kSheetWidthMm - 12.4, kSheetHeightMm - 12.4));

  // A small square turned on its point at each corner, over both frames.
  p.setPen(QPen(kLine, 0.3));
  p.setBrush(Qt::white);
  for (const QPointF corner :
       {QPointF(5.6, 5.6), QPointF(kSheetWidthMm - 5.6, 5.6), QPointF(5.6, kSheetHeightMm - 5.6),
        QPointF(kSheetWidthMm - 5.6, kSheetHeightMm - 5.6)}) {
    const QPointF diamond[] = {corner + QPointF(0, -1.6), corner + QPointF(1.6, 0),
                               corner + QPointF(0, 1.6), corner + QPointF(-1.6, 0)};
    p.drawPolygon(diamond, 4);
  }
  p.end();
  return image;
}

}  // namespace

const QImage& docBackground() {
  static const QImage background = drawBackground();
  return background;
}

}  // namespace etq::layoutdoc
