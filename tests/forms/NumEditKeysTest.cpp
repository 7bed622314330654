#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>
#include <string>
#include <vector>

#include "NumEditFixture.h"

namespace etq {
namespace {

// One key press: a character typed as is, or a named key with modifiers.
struct Key {
  Qt::Key code = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  char ch = 0;
};

std::vector<Key> typed(const char* text) {
  std::vector<Key> keys;
  for (const char* c = text; *c; ++c) keys.push_back({Qt::Key_unknown, Qt::NoModifier, *c});
  return keys;
}
const Key kBackspace{Qt::Key_Backspace};
const Key kDelete{Qt::Key_Delete};
const Key kEnter{Qt::Key_Return};
const Key kCtrlB{Qt::Key_B, Qt::ControlModifier};
const Key kCtrlV{Qt::Key_V, Qt::ControlModifier};

struct KeyCase {
  const char* name;
  const char* text;  // text before the keys
  int decimals;
  int selectFrom;    // caret, or start of the selection
  int selectLength;  // 0: nothing selected
  std::vector<Key> keys;
  const char* expectedText;
  int expectedCaret;
  int expectedBeeps;
  const char* clipboard = "";
  bool readOnly = false;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

class NumEditKeys : public test::NumEditFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, FiltersTheKey) {
  const KeyCase& c = GetParam();
  edit->setDecimals(c.decimals);
  tabIntoEdit();
  edit->setText(QString::fromUtf8(c.text));
  edit->setReadOnly(c.readOnly);
  if (c.selectLength > 0)
    edit->setSelection(c.selectFrom, c.selectLength);
  else
    edit->setCursorPosition(c.selectFrom);
  QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));

  for (const Key& key : c.keys) {
    if (key.ch)
      QTest::keyClick(edit, key.ch);
    else
      QTest::keyClick(edit, key.code, key.modifiers);
  }

  EXPECT_EQ(edit->text(), QString::fromUtf8(c.expectedText));
  EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
  EXPECT_EQ(beeps->count(), c.expectedBeeps);
  EXPECT_TRUE(edit->hasFocus());
}

// Decimal separator ",", thousands separator ".".
INSTANTIATE_TEST_SUITE_P(
    Filter, NumEditKeys,
    ::testing::Values(
        KeyCase{"DigitsGoIn", "", 2, 0, 0, typed("1234"), "1234", 4, 0},
        KeyCase{"PeriodBecomesTheDecimalSeparator", "12", 2, 2, 0, typed("."), "12,", 3, 0},
        KeyCase{"CommaIsTheDecimalSeparator", "12", 2, 2, 0, typed(","), "12,", 3, 0},
        KeyCase{"SeparatorRefusedWithoutDecimals", "12", 0, 2, 0, typed(",."), "12", 2, 2},
        KeyCase{"LetterRefused", "12", 2, 1, 0, typed("a"), "12", 1, 1},
        KeyCase{"SpaceRefused", "12", 2, 2, 0, typed(" "), "12", 2, 1},
        KeyCase{"OtherControlCharacterRefused", "12", 2, 1, 0, {kCtrlB}, "12", 1, 1},
        KeyCase{"NothingTypedBeforeTheMinus", "-12", 2, 0, 0, typed("5"), "-12", 0, 1},
        KeyCase{"NorPastedBeforeTheMinus", "-12", 2, 0, 0, {kCtrlV}, "-12", 0, 1, "7"},
        KeyCase{"SelectedMinusIsReplaced", "-12", 2, 0, 1, typed("5"), "512", 1, 0},
        KeyCase{"DeleteIsNotAFilteredCharacter", "-12", 2, 0, 0, {kDelete}, "12", 0, 0},
        KeyCase{"EnterIsNotAFilteredCharacter", "12", 2, 2, 0, {kEnter}, "12", 2, 0},
        KeyCase{"PasteInTheWholePart", "12", 2, 2, 0, {kCtrlV}, "1234", 4, 0, "34"},
        KeyCase{"ReadOnlyTextIsNotChanged", "12", 2, 2, 0, typed("-5"), "12", 2, 0, "", true}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Minus, NumEditKeys,
    ::testing::Values(
        KeyCase{"PutInFrontCaretStaysAfterTheDigits", "12", 2, 2, 0, typed("-"), "-12", 3, 0},
        KeyCase{"TakenAwayCaretStaysAfterTheDigits", "-12", 2, 3, 0, typed("-"), "12", 2, 0},
        KeyCase{"ToggledFromInsideTheDigits", "12,5", 2, 1, 0, typed("-"), "-12,5", 2, 0},
        KeyCase{"TakenAwayWithTheCaretAtTheStart", "-12", 2, 0, 0, typed("-"), "12", 0, 0},
        KeyCase{"TypedTwiceRestoresTheText", "12", 2, 2, 0, typed("--"), "12", 2, 0},
        KeyCase{"ZeroIsLeftAlone", "0", 2, 1, 0, typed("-"), "0", 1, 0},
        KeyCase{"ZeroWithDecimalsIsLeftAlone", "0,00", 2, 4, 0, typed("-"), "0,00", 4, 0},
        KeyCase{"ReplacesTheWholeSelectedText", "12", 2, 0, 2, typed("-"), "-", 1, 0},
        KeyCase{"StartsANegativeNumberInAnEmptyEdit", "", 2, 0, 0, typed("-5"), "-5", 2, 0}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    DecimalSeparator, NumEditKeys,
    ::testing::Values(
        KeyCase{"CutsTheTextToTheDecimalsAfterTheCaret", "12345", 2, 1, 0, typed(","), "1,23", 2,
                0},
        KeyCase{"NoCutWhenTheDigitsFit", "123", 2, 1, 0, typed(","), "1,23", 2, 0},
        KeyCase{"ASecondOneMovesBehindTheFirst", "12,34", 2, 0, 0, typed(","), "12,34", 3, 0},
        KeyCase{"ASecondPeriodAlsoMoves", "12,34", 2, 5, 0, typed("."), "12,34", 3, 0},
        KeyCase{"ReplacesTheWholeSelectedText", "12345", 2, 0, 5, typed(","), ",", 1, 0}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    DecimalPlaces, NumEditKeys,
    ::testing::Values(
        KeyCase{"DigitInsideFullDecimalsPushesTheLastOut", "12,34", 2, 4, 0, typed("5"), "12,35", 5,
                0},
        KeyCase{"DigitRightAfterTheSeparator", "12,34", 2, 3, 0, typed("9"), "12,93", 4, 0},
        KeyCase{"DigitAtTheEndIsRefused", "12,34", 2, 5, 0, typed("5"), "12,34", 5, 1},
        KeyCase{"BackspaceAtTheEndStillDeletes", "12,34", 2, 5, 0, {kBackspace}, "12,3", 4, 0},
        KeyCase{"PasteAtTheEndIsRefused", "12,34", 2, 5, 0, {kCtrlV}, "12,34", 5, 1, "7"},
        KeyCase{"DigitWhileRoomIsLeft", "12,3", 2, 4, 0, typed("4"), "12,34", 5, 0},
        KeyCase{"WholePartIsNotLimited", "12,34", 2, 2, 0, typed("5"), "125,34", 3, 0},
        KeyCase{"SelectedDecimalsAreReplaced", "12,34", 2, 3, 2, typed("5"), "12,5", 4, 0},
        KeyCase{"TypingPastTheLimitBeepsOnce", "", 2, 0, 0, typed("1.234"), "1,23", 4, 1}),
    caseName);

// Ctrl+A is the one Ctrl+letter that is not a character: it selects the
// whole text, as in any other field, and nothing is typed or refused.
using NumEditSelection = test::NumEditFixture;

TEST_F(NumEditSelection, CtrlASelectsTheWholeText) {
  tabIntoEdit();
  edit->setText(QStringLiteral("1234"));
  edit->setCursorPosition(2);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("1234"));
  EXPECT_EQ(edit->text(), QStringLiteral("1234"));
  EXPECT_EQ(beeps->count(), 0);
  QTest::keyClick(edit, '9');  // replaces the selection
  EXPECT_EQ(edit->text(), QStringLiteral("9"));
}

// The box does not scroll: digits that would not fit are not taken, and
// deleting still works on a text that is already too wide.
using NumEditWidth = test::NumEditFixture;

TEST_F(NumEditWidth, TypingStopsWhenTheBoxIsFull) {
  edit->setFixedWidth(60);
  tabIntoEdit();
  edit->setText(QString());
  QTest::keyClicks(edit, "12345678901234567890");
  const QString kept = edit->text();
  EXPECT_GE(kept.size(), 3);
  EXPECT_LT(kept.size(), 20);
  EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(kept));
  EXPECT_EQ(beeps->count(), 0);

  edit->setText(QStringLiteral("12345678901234567890"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("1234567890123456789"));
}

}  // namespace
}  // namespace etq
