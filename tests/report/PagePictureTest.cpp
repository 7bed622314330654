#include <gtest/gtest.h>

#include <QImage>

#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

// The smallest rectangle holding every pixel darker than light grey.
QRect inkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
  return box;
}

Report oneElement(const std::function<void(Band&)>& add) {
  Report r;
  r.margins = PageMargins{0, 0, 0, 0};
  add(r.addDetail(10));
  return r;
}

// Screen pictures at two zooms draw the same page: text and frames scale
// together, so what is shown is what prints.
TEST(PagePicture, TextAndFramesScaleWithTheZoom) {
  Report r = oneElement([](Band& b) {
    b.addLabel(QStringLiteral("MMMMMMMMMM"), 20, 10, 100, ReportFont{"Arial", 20});
  });
  const auto pages = generateReport(r);
  const QRect small = inkBox(renderPage(*pages, 0, 2));
  const QRect large = inkBox(renderPage(*pages, 0, 8));
  ASSERT_FALSE(small.isEmpty());
  EXPECT_NEAR(large.width(), small.width() * 4.0, 8);
  EXPECT_NEAR(large.left(), small.left() * 4.0, 8);
  EXPECT_NEAR(large.height(), small.height() * 4.0, 8);
  // Ten capital Ms of 20 points: about 0.83 em each, 58 mm in all.
  EXPECT_NEAR(large.width() / 8.0, 58.5, 3);
}

TEST(PagePicture, AFrameLiesWhereItsMillimetresSay) {
  Report r = oneElement([](Band& b) { b.addFrame(10, 20, 50, 30, 1); });
  const QImage image = renderPage(*generateReport(r), 0, 4);
  EXPECT_EQ(image.size(), QSize(840, 1188));
  const QRect ink = inkBox(image);
  EXPECT_NEAR(ink.left(), 40, 2);
  EXPECT_NEAR(ink.top(), 80, 2);
  EXPECT_NEAR(ink.right(), 240, 2);
  EXPECT_NEAR(ink.bottom(), 200, 2);
  EXPECT_EQ(image.pixel(140, 140), qRgb(255, 255, 255));
}

// A hairline stays visible on the screen however small the zoom.
TEST(PagePicture, AThinLineStaysVisibleAtASmallZoom) {
  Report r = oneElement([](Band& b) { b.addHorizontalLine(10, 20, 150, 0.1); });
  EXPECT_FALSE(inkBox(renderPage(*generateReport(r), 0, 1)).isEmpty());
}

}  // namespace
}  // namespace etq
