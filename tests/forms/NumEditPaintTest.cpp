#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "NumEditFixture.h"
#include "text/FormatFloat.h"

namespace etq {
namespace {

// Where the text's ink lies in a picture of the edit, looking only inside
// the frame.
struct Ink {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
  int darkest = 255;
  bool found() const { return left >= 0; }
};

Ink inkOf(const QImage& image, int frame) {
  Ink ink;
  for (int y = frame + 1; y < image.height() - frame - 1; ++y) {
    for (int x = frame + 1; x < image.width() - frame - 1; ++x) {
      const int gray = qGray(image.pixel(x, y));
      ink.darkest = std::min(ink.darkest, gray);
      if (gray >= 160) continue;
      ink.left = ink.left < 0 ? x : std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  }
  return ink;
}

class NumEditPaint : public test::NumEditFixture {
 protected:
  int frame() const { return edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth); }
  static constexpr int kMargin = 3;  // the edit's own margin 2, plus 1 for a framed box
  // Start and end of the text cell as the display places it.
  int expectedLeft(TNumEdit::TAlignment alignment, int textWidth) const {
    const int areaLeft = frame();
    const int areaWidth = edit->width() - 2 * frame();
    switch (alignment) {
      case TNumEdit::taLeftJustify:
        return areaLeft + kMargin;
      case TNumEdit::taRightJustify:
        return areaLeft + areaWidth - textWidth - kMargin - 1;
      case TNumEdit::taCenter:
        break;
    }
    return (2 * areaLeft + areaWidth - textWidth) / 2;
  }
  Ink grabInk() const { return inkOf(edit->grab().toImage(), frame()); }
};

struct ShownCase {
  const char* text;
  int decimals;
  bool showSeparator;
  const char* shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.shown; }

class NumEditShown : public test::NumEditFixture,
                     public ::testing::WithParamInterface<ShownCase> {};

TEST_P(NumEditShown, FormatsTheValueForTheUnfocusedDisplay) {
  edit->setDecimals(GetParam().decimals);
  edit->setShowSeparator(GetParam().showSeparator);
  edit->setText(QString::fromUtf8(GetParam().text));
  EXPECT_EQ(edit->formattedText(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Values, NumEditShown,
                         ::testing::Values(ShownCase{"1234567", 0, true, "1.234.567"},
                                           ShownCase{"1234567", 0, false, "1234567"},
                                           ShownCase{"-1234,5", 2, true, "-1.234,50"},
                                           ShownCase{"", 2, true, "0,00"},
                                           ShownCase{"12,345", 1, false, "12,3"}));

TEST_F(NumEditPaint, RightAlignedNumberIsDrawnFlushRightInsideTheMargin) {
  edit->setDecimals(0);
  edit->setValue(1234567);
  ASSERT_FALSE(edit->hasFocus());
  const QImage image = edit->grab().toImage();
  image.save(QStringLiteral("/tmp/numedit-right-aligned.png"));

  const Ink ink = inkOf(image, frame());
  ASSERT_TRUE(ink.found());
  const int textWidth = QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("1.234.567"));
  const int cellEnd = expectedLeft(TNumEdit::taRightJustify, textWidth) + textWidth;  // exclusive
  EXPECT_LE(ink.right, cellEnd - 1);
  EXPECT_GE(ink.right, cellEnd - 4) << "ink ends where the cell ends, less the glyph's bearing";
  EXPECT_EQ(cellEnd, edit->width() - frame() - kMargin - 1);
  EXPECT_GT(ink.left, edit->width() / 3) << "the text is on the right";
}

class NumEditAlignment : public NumEditPaint,
                         public ::testing::WithParamInterface<TNumEdit::TAlignment> {};

TEST_P(NumEditAlignment, PlacesTheTextInsideTheMargins) {
  edit->setDecimals(0);
  edit->setAlignment(GetParam());
  edit->setValue(1234567);
  const int textWidth = QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("1.234.567"));
  const int cellLeft = expectedLeft(GetParam(), textWidth);

  const Ink ink = grabInk();
  ASSERT_TRUE(ink.found());
  EXPECT_GE(ink.left, cellLeft);
  EXPECT_LE(ink.left, cellLeft + 3);
  EXPECT_LE(ink.right, cellLeft + textWidth - 1);
  EXPECT_GE(ink.right, cellLeft + textWidth - 4);
}

// In a box taller than its line (the export window's number fields), the
// number sits in the middle, typed or shown, not at the top.
TEST_F(NumEditPaint, TheNumberSitsInTheMiddleOfATallBox) {
  edit->setFixedHeight(QFontMetrics(edit->font()).height() + 16);
  edit->setDecimals(0);
  edit->setValue(1234567);
  const QFontMetrics metrics(edit->font());
  const auto balance = [&](const Ink& ink) {
    const int above = ink.top - frame();
    const int below = edit->height() - 1 - frame() - ink.bottom;
    return above - below;
  };
  const Ink shown = grabInk();
  ASSERT_TRUE(shown.found());
  // Digits stand on the baseline: the room under them holds the descent.
  EXPECT_LE(std::abs(balance(shown) + metrics.descent()), 3)
      << "top " << shown.top << " bottom " << shown.bottom << " of " << edit->height();

  // Typed, the line of text is the caret's: the shown number lies on it.
  tabIntoEdit();
  const QRect line = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_LE(std::abs(line.center().y() - edit->rect().center().y()), 1);
  EXPECT_GE(shown.top, line.top()) << "shown where it is typed";
  EXPECT_LE(shown.bottom, line.bottom());
}

INSTANTIATE_TEST_SUITE_P(Alignments, NumEditAlignment,
                         ::testing::Values(TNumEdit::taLeftJustify, TNumEdit::taRightJustify,
                                           TNumEdit::taCenter));

TEST_F(NumEditPaint, FocusedEditShowsTheRawText) {
  edit->setDecimals(0);
  edit->setValue(1234567);
  const Ink unfocused = grabInk();
  tabIntoEdit();
  edit->deselect();
  const Ink focused = grabInk();
  ASSERT_TRUE(unfocused.found() && focused.found());
  // "1.234.567" against "1234567": two separators narrower.
  EXPECT_LT(focused.right - focused.left, unfocused.right - unfocused.left);
}

TEST_F(NumEditPaint, SeparatorSwitchRepaintsAndChangesTheWidth) {
  edit->setDecimals(0);
  edit->setValue(1234567);
  const Ink with = grabInk();
  edit->setShowSeparator(false);
  const Ink without = grabInk();
  EXPECT_LT(without.right - without.left, with.right - with.left);
}

// A full box still shows its whole number once left: typing stops while
// the display with separators fits, and a value set from outside that is
// too wide for them shows without them rather than cut.
TEST_F(NumEditPaint, TheWidestNumberShowsWhole) {
  edit->setFixedWidth(90);
  edit->setDecimals(0);
  const int cellLeft = frame() + kMargin;
  const QFontMetrics metrics(edit->font());
  const int room = edit->width() - 2 * frame() - 2 * kMargin - 1;

  tabIntoEdit();
  edit->setText(QString());
  QTest::keyClicks(edit, "12345678901234567890");
  const QString typed = edit->text();
  other->setFocus(Qt::TabFocusReason);
  EXPECT_LE(metrics.horizontalAdvance(edit->formattedText()), room) << typed.toStdString();
  EXPECT_GT(metrics.horizontalAdvance(formatNumber(numberFromText(typed + "1"), 0)), room)
      << "one digit more would not have shown";
  Ink ink = grabInk();
  ASSERT_TRUE(ink.found());
  EXPECT_GE(ink.left, cellLeft) << "not cut on the left";

  const QString wider = typed + "1";
  ASSERT_LE(metrics.horizontalAdvance(wider), room);
  edit->setValue(numberFromText(wider));
  ink = grabInk();
  ASSERT_TRUE(ink.found());
  EXPECT_GE(ink.left, cellLeft);
  EXPECT_LE(ink.right - ink.left + 1, metrics.horizontalAdvance(wider));
}

TEST_F(NumEditPaint, DisabledTextIsGrey) {
  edit->setValue(1234567);
  const Ink enabled = grabInk();
  edit->setEnabled(false);
  const Ink disabled = grabInk();
  EXPECT_LT(enabled.darkest, 80);
  EXPECT_GT(disabled.darkest, enabled.darkest + 40);
}

}  // namespace
}  // namespace etq
