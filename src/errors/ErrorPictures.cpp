#include "errors/ErrorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace etq {
namespace {

const QColor kPictureNavy(0x1c, 0x2f, 0x7a);
const QColor kBlue(0x3d, 0x6c, 0xc4);

constexpr int kBandWidth = 148;

}  // namespace

QImage errorBackground(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  const QRectF band(0, 0, kBandWidth, size.height());
  QLinearGradient shade(band.topLeft(), band.bottomRight());
  shade.setColorAt(0, kPictureNavy);
  shade.setColorAt(1, kBlue);
  p.fillRect(band, shade);
  // Rings fading into the band: a quiet mark, not a second icon.
  p.setPen(QPen(QColor(255, 255, 255, 40), 10));
  p.setBrush(Qt::NoBrush);
  const QPointF centre(kBandWidth * 0.45, size.height() * 0.55);
  for (double r : {38.0, 62.0, 86.0}) p.drawEllipse(centre, r, r);

  // A hairline under the message, above the button.
  p.setPen(QPen(QColor(0xc8, 0xd0, 0xe4), 1));
  p.drawLine(QPointF(kBandWidth + 11, size.height() - 44.5),
             QPointF(size.width() - 15, size.height() - 44.5));
  p.setPen(QPen(kPictureNavy, 1));
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  return image;
}

QImage errorIcon(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  const double d = std::min(size.width(), size.height()) - 6.0;
  const QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 50));
  p.drawEllipse(disc.translated(1.5, 2.5));
  QRadialGradient shine(disc.center() - QPointF(d / 5, d / 5), d * 0.75);
  shine.setColorAt(0, QColor(0xf2, 0x5a, 0x4e));
  shine.setColorAt(1, QColor(0xb3, 0x12, 0x12));
  p.setBrush(shine);
  p.setPen(QPen(QColor(0x8c, 0x0c, 0x0c), 1));
  p.drawEllipse(disc);

  const double arm = d * 0.2;
  QPainterPath cross;
  cross.moveTo(disc.center() + QPointF(-arm, -arm));
  cross.lineTo(disc.center() + QPointF(arm, arm));
  cross.moveTo(disc.center() + QPointF(arm, -arm));
  cross.lineTo(disc.center() + QPointF(-arm, arm));
  p.setPen(QPen(Qt::white, d * 0.12, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cross);
  return image;
}

}  // namespace etq
