#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QVariant>
#include <string>

#include "NumEditFixture.h"
#include "base/Errors.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

using NumEditValue = test::NumEditFixture;

TEST_F(NumEditValue, PastedUnreadableTextFailsToReadButNotToShow) {
  tabIntoEdit();
  QApplication::clipboard()->setText(QString(6000, QLatin1Char('9')));
  edit->setFixedWidth(60000);  // wide enough for the paste to go in
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(edit->text().size(), 6000);
  EXPECT_THROW(edit->Value(), ConversionError);
  EXPECT_THROW(edit->setDecimals(3), ConversionError);
  // Keys and painting treat it as it stands instead of failing.
  QTest::keyClick(edit, '-');
  EXPECT_EQ(edit->text().size(), 6000);
  EXPECT_EQ(edit->formattedText(), edit->text());
  EXPECT_FALSE(edit->grab().isNull());
}

struct WriteCase {
  long double value;
  int decimals;
  const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.text; }

class NumEditWrite : public test::NumEditFixture,
                     public ::testing::WithParamInterface<WriteCase> {};

TEST_P(NumEditWrite, WritesFixedFormatWithoutSeparators) {
  edit->setDecimals(GetParam().decimals);
  edit->setValue(GetParam().value);
  EXPECT_EQ(edit->text(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Values, NumEditWrite,
                         ::testing::Values(WriteCase{12.5L, 2, "12,50"},
                                           WriteCase{1234567, 0, "1234567"},
                                           WriteCase{-0.5L, 1, "-0,5"}, WriteCase{12.7L, 0, "13"},
                                           WriteCase{2.5L, 0, "3"},
                                           WriteCase{-1234.567L, 2, "-1234,57"}));

TEST_F(NumEditValue, ANewEditIsEmptyAndRightAligned) {
  const TNumEdit fresh;
  EXPECT_EQ(fresh.text(), QString());
  EXPECT_EQ(fresh.Value(), 0);
  EXPECT_EQ(fresh.Decimals(), 2);
  EXPECT_EQ(fresh.Alignment(), TNumEdit::taRightJustify);
  EXPECT_TRUE(fresh.ShowSeparator());
  EXPECT_EQ(fresh.MinValue(), 0);
  EXPECT_EQ(fresh.MaxValue(), 0);
}

TEST_F(NumEditValue, DecimalsRewriteTheTextFromTheValue) {
  edit->setText(QStringLiteral("12,5"));
  edit->setDecimals(3);
  EXPECT_EQ(edit->text(), QStringLiteral("12,500"));
  edit->setDecimals(0);
  EXPECT_EQ(edit->text(), QStringLiteral("13"));
  edit->setText(QString());
  edit->setDecimals(2);
  EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
}

TEST_F(NumEditValue, WritingSelectsAllOnlyWhenFocused) {
  edit->setValue(5);
  EXPECT_FALSE(edit->hasSelectedText());
  tabIntoEdit();
  edit->setCursorPosition(0);
  edit->setValue(7);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("7,00"));
  edit->setCursorPosition(0);
  edit->setDecimals(1);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("7,0"));
  edit->setCursorPosition(0);
  edit->setAlignment(TNumEdit::taCenter);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("7,0"));
}

TEST_F(NumEditValue, AlignmentAlsoPlacesTheTypedText) {
  EXPECT_EQ(edit->Alignment(), TNumEdit::taRightJustify);
  EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
  edit->setAlignment(TNumEdit::taLeftJustify);
  EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
  edit->setAlignment(TNumEdit::taCenter);
  EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
}

// Windows set the control up by property name, as their stored layouts did.
TEST_F(NumEditValue, PropertiesAreReachableByName) {
  ASSERT_TRUE(edit->setProperty("Alignment", QStringLiteral("taCenter")));
  ASSERT_TRUE(edit->setProperty("Decimals", 0));
  ASSERT_TRUE(edit->setProperty("MaxValue", 100.0));
  ASSERT_TRUE(edit->setProperty("MinValue", 1.0));
  ASSERT_TRUE(edit->setProperty("ShowSeparator", false));
  ASSERT_TRUE(edit->setProperty("Value", 1.0));
  EXPECT_EQ(edit->Alignment(), TNumEdit::taCenter);
  EXPECT_EQ(edit->Decimals(), 0);
  EXPECT_EQ(edit->MaxValue(), 100);
  EXPECT_EQ(edit->MinValue(), 1);
  EXPECT_FALSE(edit->ShowSeparator());
  EXPECT_EQ(edit->text(), QStringLiteral("1"));
  EXPECT_EQ(edit->property("Value").toDouble(), 1.0);
}

}  // namespace
}  // namespace etq
