#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SeparatorsFixture.h"
#include "text/NumberInput.h"

namespace etq {
namespace {

// An edit state written as text: "|" is the caret, "[...]" the selection,
// with the caret at its end unless a "|" inside says otherwise.
NumberEditState parseState(const std::string& written) {
  NumberEditState state;
  int cursor = -1, start = -1, end = -1;
  for (const char c : written) {
    const int at = int(state.text.size());
    if (c == '|') {
      cursor = at;
    } else if (c == '[') {
      start = at;
    } else if (c == ']') {
      end = at;
    } else {
      state.text += QLatin1Char(c);
    }
  }
  if (start >= 0) {
    state.selectionStart = start;
    state.selectionLength = end - start;
    state.cursor = cursor >= 0 ? cursor : end;
  } else {
    state.cursor = cursor >= 0 ? cursor : int(state.text.size());
    state.selectionStart = state.cursor;
  }
  return state;
}

std::string writeState(const NumberEditState& state) {
  std::string written;
  const int start = state.selectionStart, end = state.selectionStart + state.selectionLength;
  const bool selected = state.selectionLength > 0;
  const bool caretAtEnd = selected && state.cursor == end;
  for (int at = 0; at <= state.text.size(); ++at) {
    if (selected && at == start) written += '[';
    if (at == state.cursor && !caretAtEnd) written += '|';
    if (selected && at == end) written += ']';
    if (at < state.text.size()) written += char(state.text[at].unicode());
  }
  return written;
}

const char* verdictName(KeyVerdict verdict) {
  switch (verdict) {
    case KeyVerdict::Pass:
      return "Pass";
    case KeyVerdict::Swallow:
      return "Swallow";
    case KeyVerdict::Refuse:
      return "Refuse";
  }
  return "?";
}

struct FilterCase {
  const char* name;
  const char* before;
  int decimals;
  NumberKey kind;
  char key;  // the typed character, for NumberKey::Char
  KeyVerdict verdict;
  const char* after;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; }

class NumberKeyFilter : public test::WithBrazilianSeparators,
                        public ::testing::WithParamInterface<FilterCase> {};

TEST_P(NumberKeyFilter, GivesTheVerdictAndTheEditedState) {
  const FilterCase& c = GetParam();
  const NumberKeyResult result =
      filterNumberKey(parseState(c.before), c.decimals, c.kind, QLatin1Char(c.key));
  EXPECT_STREQ(verdictName(result.verdict), verdictName(c.verdict));
  EXPECT_EQ(writeState(result.state), c.after);
}

constexpr NumberKey kChar = NumberKey::Char;
constexpr NumberKey kBackspace = NumberKey::Backspace;
constexpr NumberKey kClipboard = NumberKey::Clipboard;
constexpr NumberKey kControl = NumberKey::Control;
constexpr KeyVerdict kPass = KeyVerdict::Pass;
constexpr KeyVerdict kSwallow = KeyVerdict::Swallow;
constexpr KeyVerdict kRefuse = KeyVerdict::Refuse;

// Decimal separator ",", thousands separator ".".
INSTANTIATE_TEST_SUITE_P(
    Characters, NumberKeyFilter,
    ::testing::Values(
        FilterCase{"DigitPasses", "12|", 2, kChar, '5', kPass, "12|"},
        FilterCase{"LetterRefused", "1|2", 2, kChar, 'a', kRefuse, "1|2"},
        FilterCase{"SpaceRefused", "12|", 2, kChar, ' ', kRefuse, "12|"},
        FilterCase{"ThousandsSeparatorIsNoSeparatorHere", "12|", 2, kChar, ';', kRefuse, "12|"},
        FilterCase{"ControlCharacterRefused", "1|2", 2, kControl, 0, kRefuse, "1|2"},
        FilterCase{"SeparatorRefusedWithoutDecimals", "12|", 0, kChar, ',', kRefuse, "12|"},
        FilterCase{"PeriodRefusedWithoutDecimals", "12|", 0, kChar, '.', kRefuse, "12|"},
        FilterCase{"NothingTypedBeforeTheMinus", "|-12", 2, kChar, '5', kRefuse, "|-12"},
        FilterCase{"NorPastedBeforeTheMinus", "|-12", 2, kClipboard, 0, kRefuse, "|-12"},
        // A minus with no digits yet, or before a zero, is a minus all the same.
        FilterCase{"NothingTypedBeforeALoneMinus", "|-", 2, kChar, '5', kRefuse, "|-"},
        FilterCase{"NothingTypedBeforeMinusZero", "|-0,0", 2, kChar, '5', kRefuse, "|-0,0"},
        FilterCase{"NorPastedBeforeALoneMinus", "|-", 2, kClipboard, 0, kRefuse, "|-"},
        FilterCase{"SelectedMinusMayBeReplaced", "[-]12", 2, kChar, '5', kPass, "[-]12"},
        FilterCase{"PasteInTheWholePart", "12|", 2, kClipboard, 0, kPass, "12|"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Minus, NumberKeyFilter,
    ::testing::Values(
        FilterCase{"PutInFrontCaretStaysOnItsDigit", "12|", 2, kChar, '-', kSwallow, "-12|"},
        FilterCase{"TakenAwayCaretStaysOnItsDigit", "-12|", 2, kChar, '-', kSwallow, "12|"},
        FilterCase{"ToggledFromInsideTheDigits", "1|2,5", 2, kChar, '-', kSwallow, "-1|2,5"},
        FilterCase{"TakenAwayWithTheCaretAtTheStart", "|-12", 2, kChar, '-', kSwallow, "|12"},
        FilterCase{"ZeroIsLeftAlone", "0,00|", 2, kChar, '-', kSwallow, "0,00|"},
        FilterCase{"PartOfTheTextSelectedTogglesAndDropsTheSelection", "1[2]3", 2, kChar, '-',
                   kSwallow, "-12|3"},
        FilterCase{"WholeSelectedTextIsReplaced", "[12]", 2, kChar, '-', kPass, "[12]"},
        FilterCase{"EmptyTextTakesIt", "|", 2, kChar, '-', kPass, "|"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    DecimalSeparator, NumberKeyFilter,
    ::testing::Values(
        FilterCase{"CutsTheTextToTheDecimalsAfterTheCaret", "1|2345", 2, kChar, ',', kPass, "1|23"},
        FilterCase{"PeriodCutsAsWell", "1|2345", 3, kChar, '.', kPass, "1|234"},
        FilterCase{"NoCutWhenTheDigitsFit", "1|23", 2, kChar, ',', kPass, "1|23"},
        FilterCase{"CutsFromTheStartOfASelection", "1[23|]45", 2, kChar, ',', kPass, "1|23"},
        FilterCase{"ASecondOneMovesBehindTheFirst", "|12,34", 2, kChar, ',', kSwallow, "12,|34"},
        FilterCase{"ASecondPeriodAlsoMoves", "12,34|", 2, kChar, '.', kSwallow, "12,|34"},
        FilterCase{"MovingDropsTheSelection", "1[2,|]34", 2, kChar, ',', kSwallow, "12,|34"},
        FilterCase{"WholeSelectedTextIsReplaced", "[12345]", 2, kChar, ',', kPass, "[12345]"},
        // The selection stays, so a new one would land in front of the minus.
        FilterCase{"NotInFrontOfASelectedMinus", "[|-]2910", 4, kChar, ',', kRefuse, "[|-]2910"},
        FilterCase{"NorInFrontOfAMinusAtTheCaret", "[|-29]10", 1, kChar, '.', kRefuse, "[|-29]10"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    DecimalPlaces, NumberKeyFilter,
    ::testing::Values(
        FilterCase{"DigitInsideFullDecimalsPushesTheLastOut", "12,3|4", 2, kChar, '5', kPass,
                   "12,3|"},
        FilterCase{"DigitRightAfterTheSeparator", "12,|34", 2, kChar, '9', kPass, "12,|3"},
        FilterCase{"BackspaceInsideKeepsTheDecimals", "12,3|4", 2, kBackspace, 0, kPass, "12,3|4"},
        FilterCase{"DigitAtTheEndIsRefused", "12,34|", 2, kChar, '5', kRefuse, "12,34|"},
        FilterCase{"PasteAtTheEndIsRefused", "12,34|", 2, kClipboard, 0, kRefuse, "12,34|"},
        FilterCase{"BackspaceAtTheEndStillDeletes", "12,34|", 2, kBackspace, 0, kPass, "12,34|"},
        FilterCase{"DigitWhileRoomIsLeft", "12,3|", 2, kChar, '4', kPass, "12,3|"},
        FilterCase{"WholePartIsNotLimited", "12|,34", 2, kChar, '5', kPass, "12|,34"},
        FilterCase{"SelectedDecimalsMayBeReplaced", "12,[34]", 2, kChar, '5', kPass, "12,[34]"}),
    caseName);

// With the period as the decimal separator a typed comma stands for it.
TEST(NumberKeyChar, BothSeparatorsStandForTheDecimalSeparator) {
  const FormatSettings saved = formatSettings();
  formatSettings().decimalSeparator = QLatin1Char('.');
  EXPECT_EQ(numberKeyChar(QLatin1Char(',')), QLatin1Char('.'));
  EXPECT_EQ(numberKeyChar(QLatin1Char('.')), QLatin1Char('.'));
  EXPECT_EQ(numberKeyChar(QLatin1Char('5')), QLatin1Char('5'));
  const NumberKeyResult moved =
      filterNumberKey(parseState("|12.34"), 2, NumberKey::Char, QLatin1Char(','));
  formatSettings() = saved;
  EXPECT_EQ(moved.verdict, KeyVerdict::Swallow);
  EXPECT_EQ(writeState(moved.state), "12.|34");
}

}  // namespace
}  // namespace etq
