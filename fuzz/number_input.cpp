// Numbers as people type them: numberFromText reads any text or fails
// cleanly; the key filter of a number edit keeps a well-formed number
// well-formed whatever keys come; display masks of any shape format any
// value; a number shown with or without thousands separators reads back
// the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "base/Errors.h"
#include "support/Check.h"
#include "text/FormatFloat.h"
#include "text/FormatSettings.h"
#include "text/NumberInput.h"

namespace etq::fuzz {
namespace {

// Escapes a QString's UTF-8 bytes for failure messages.
std::string shown(const QString& s) { return escapedBytes(s.toStdString()); }

// With comma true the settings read "1.234,5" (',' decimal, '.' thousands), otherwise "1,234.5".
// They are global and set at the start of every run, before any mode uses them.
void setSeparators(bool comma) {
  formatSettings().decimalSeparator = QLatin1Char(comma ? ',' : '.');
  formatSettings().thousandSeparator = QLatin1Char(comma ? '.' : ',');
}

void readText(FuzzedDataProvider& in) {
  const QString text = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
  try {
    // Any text either gives a value or throws ConversionError, which the empty handler takes as a
    // clean refusal; any other exception escapes to the fuzzer.
    const long double value = numberFromText(text);
    check(!std::isnan(value), [&] { return "NaN read from \"" + shown(text) + "\""; });
    check(value >= 0 || text.startsWith(u'-'), "a negative number without a minus");
  } catch (const ConversionError&) {
  }
}

// -?digits[separator digits], no more than `decimals` after the separator.
bool wellFormed(const QString& text, int decimals) {
  // Read at call time, so the result depends on the separators set for this run.
  const QChar separator = formatSettings().decimalSeparator;
  bool fraction = false;
  int places = 0;
  // A leading minus is skipped and no digit is required, so "" and "-" count as well-formed. With
  // decimals 2 and ',': "-12,5" gives places 1, true; "1,234" gives 3, false; a second ',' fails.
  for (qsizetype i = text.startsWith(u'-') ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= u'0' && text[i] <= u'9') {
      places += fraction ? 1 : 0;
    } else if (text[i] == separator && !fraction && decimals > 0) {
      fraction = true;
    } else {
      return false;
    }
  }
  return places <= decimals;
}

// Cursor and selection must lie inside the text, and a non-empty selection must have the cursor at
// one of its two ends.
bool consistent(const NumberEditState& s) {
  const int size = int(s.text.size());
  const int end = s.selectionStart + s.selectionLength;
  return s.cursor >= 0 && s.cursor <= size && s.selectionStart >= 0 && s.selectionLength >= 0 &&
         end <= size && (s.selectionLength == 0 || s.cursor == s.selectionStart || s.cursor == end);
}

// What the line edit does with a key the filter lets pass.
NumberEditState typed(NumberEditState s, NumberKey kind, QChar key) {
  // A selection is deleted first and the cursor moves to its start; Backspace then deletes nothing
  // more. Without a selection, Backspace removes the character before the cursor.
  if (s.selectionLength > 0) {
    s.text.remove(s.selectionStart, s.selectionLength);
    s.cursor = s.selectionStart;
  } else if (kind == NumberKey::Backspace && s.cursor > 0) {
    s.text.remove(--s.cursor, 1);
  }
  // A Char is inserted at the cursor, which moves past it; Control keys change nothing but
  // collapse the selection.
  if (kind == NumberKey::Char) s.text.insert(s.cursor++, key);
  s.selectionStart = s.cursor;
  s.selectionLength = 0;
  return s;
}

// Always yields a state that is well-formed and consistent: an optional minus, 0 to 4 random
// digits, and, if decimals allow, a separator with up to `decimals` digits.
NumberEditState startState(FuzzedDataProvider& in, int decimals) {
  NumberEditState s;
  if (in.ConsumeBool()) s.text += u'-';
  // Zeros are placeholders that the loop below replaces with random digits; a leading '-' is left
  // alone.
  s.text += QString::fromStdString(std::string(in.ConsumeIntegralInRange(0, 4), '0'));
  for (QChar& c : s.text)
    if (c == u'0') c = QChar(u'0' + in.ConsumeIntegralInRange(0, 9));
  if (decimals > 0 && in.ConsumeBool()) {
    s.text += formatSettings().decimalSeparator;
    for (int i = in.ConsumeIntegralInRange(0, decimals); i > 0; --i)
      s.text += QChar(u'0' + in.ConsumeIntegralInRange(0, 9));
  }
  const int size = int(s.text.size());
  s.selectionStart = in.ConsumeIntegralInRange(0, size);
  // Capped so the selection ends inside the text; the cursor then takes either end.
  s.selectionLength = in.ConsumeIntegralInRange(0, size - s.selectionStart);
  s.cursor = in.ConsumeBool() ? s.selectionStart : s.selectionStart + s.selectionLength;
  return s;
}

std::string stateText(const NumberEditState& s) {
  return "\"" + shown(s.text) + "\" caret " + std::to_string(s.cursor) + " selection " +
         std::to_string(s.selectionStart) + "+" + std::to_string(s.selectionLength);
}

void typeKeys(FuzzedDataProvider& in) {
  const int decimals = in.ConsumeIntegralInRange(0, 4);
  NumberEditState state = startState(in, decimals);
  // The u"" literal keeps its terminating NUL, so PickValueInArray can also pick a zero character.
  static const char16_t kKeys[] = u"0123456789-,.a +";
  while (in.remaining_bytes() > 0) {
    // Char is listed three times, so it is picked in three of five draws.
    const NumberKey kind = in.PickValueInArray({NumberKey::Char, NumberKey::Char, NumberKey::Char,
                                                NumberKey::Backspace, NumberKey::Control});
    const QChar key = kind == NumberKey::Char ? QChar(in.PickValueInArray(kKeys)) : QChar();
    const NumberKeyResult r = filterNumberKey(state, decimals, kind, key);
    const std::string what = "key '" + shown(QString(key)) + "' (kind " +
                             std::to_string(int(kind)) + ", " + std::to_string(decimals) +
                             " decimals) on " + stateText(state);
    check(consistent(r.state),
          [&] { return "an impossible state after " + what + ": " + stateText(r.state); });
    if (r.verdict == KeyVerdict::Refuse)
      check(r.state == state, [&] { return "a refused key edits the text: " + what; });
    // For a key that passes, the edit itself is simulated with typed; otherwise the filter's state
    // is the result.
    const NumberEditState after =
        r.verdict == KeyVerdict::Pass ? typed(r.state, kind, numberKeyChar(key)) : r.state;
    // Every key, refused, passed or handled by the filter, must leave text of the shape wellFormed
    // accepts.
    check(wellFormed(after.text, decimals), [&] {
      return "the number is no longer well-formed after " + what + ": " + stateText(after);
    });
    state = after;
  }
}

void formatMasks(FuzzedDataProvider& in) {
  // The double is widened to long double, so the values compared below start from the same binary
  // value.
  const long double value = in.ConsumeFloatingPoint<double>();
  const int decimals = in.ConsumeIntegralInRange(0, 6);
  const QString mask = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
  // Any mask must format without crashing; the result is not checked.
  formatFloat(mask, value);
  // Only finite values of magnitude at most 1e15 go on to the comparison.
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return;
  const QString fixed = formatFixed(value, decimals);
  const QString grouped = formatNumber(value, decimals);
  check(numberFromText(fixed) == numberFromText(grouped),
        [&] { return "\"" + shown(fixed) + "\" and \"" + shown(grouped) + "\" read differently"; });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  setSeparators(in.ConsumeBool());
  // The selector draws from the front of the input, and the chosen mode consumes what remains.
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      readText(in);
      break;
    case 1:
      typeKeys(in);
      break;
    default:
      formatMasks(in);
  }
  return 0;
}
