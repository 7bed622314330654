/*
 * Reads numbers from edit text and filters key presses in a number edit. filterNumberKey works on
 * a copy of the edit's state. filter turns away characters that cannot belong to a number, then
 * the minus, separator and decimal-place handlers may edit the copy and decide the verdict. The
 * decimal separator comes from formatSettings() on each call, so the filter and numberFromText
 * always agree on it.
 */
#include "text/NumberInput.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "text/FormatSettings.h"

namespace etq {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A filter cannot report a failure: an unreadable text is taken as it
// stands (no sign to toggle).
std::optional<long double> readValue(const QString& text) {
  try {
    return numberFromText(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

bool hasSelection(const NumberEditState& s) { return s.selectionLength > 0; }

// With empty text and nothing selected this also holds, so a '-' or separator typed into an empty
// edit goes straight to the edit.
bool wholeTextSelected(const NumberEditState& s) { return s.selectionLength == s.text.size(); }

// The caret as the filter sees it: the start of the selection, if any.
int caret(const NumberEditState& s) { return hasSelection(s) ? s.selectionStart : s.cursor; }

void moveCursor(NumberEditState& s, int cursor) {
  s.cursor = cursor;
  s.selectionStart = cursor;
  s.selectionLength = 0;
}

void replaceText(NumberEditState& s, const QString& text, int cursor) {
  s.text = text;
  moveCursor(s, cursor);
}

// The caret stays on the same digit; typing "-" over the whole text
// replaces it as usual.
KeyVerdict toggleMinus(NumberEditState& s, long double value) {
  if (wholeTextSelected(s)) return KeyVerdict::Pass;
  // A value of zero (empty, "0", "-0" or unreadable text) is swallowed unchanged, because only a
  // readable nonzero value has a sign to toggle.
  if (value > 0) {
    replaceText(s, QLatin1Char('-') + s.text, s.cursor + 1);
  } else if (value < 0) {
    replaceText(s, s.text.mid(1), std::max(s.cursor - 1, 0));
  }
  return KeyVerdict::Swallow;
}

KeyVerdict placeDecimalSeparator(NumberEditState& s, int decimals) {
  const qsizetype existing = s.text.indexOf(formatSettings().decimalSeparator);
  if (existing >= 0) {
    moveCursor(s, int(existing) + 1);
    return KeyVerdict::Swallow;
  }
  const int position = caret(s);
  // The selection stays, so the separator would go in front of a minus.
  if (position == 0 && s.text.startsWith(u'-')) return KeyVerdict::Refuse;
  // A new separator may have at most `decimals` digits after it, so the text is cut first. "12345"
  // with the caret at 2 and 2 decimals becomes "1234", and the edit's insertion then makes
  // "12.34".
  if (position + decimals < s.text.size())
    replaceText(s, s.text.left(position + decimals), position);
  return KeyVerdict::Pass;
}

KeyVerdict limitDecimalPlaces(NumberEditState& s, int decimals, NumberKey kind, QChar key) {
  const qsizetype separator = s.text.indexOf(formatSettings().decimalSeparator);
  if (separator < 0 || hasSelection(s)) return KeyVerdict::Pass;
  const int position = s.cursor;
  if (position < separator + 1 || s.text.size() - separator - 1 < decimals) return KeyVerdict::Pass;
  if (position < s.text.size()) {
    // Dropping the last digit lets the edit insert the new one at the caret. With 2 decimals,
    // "1.23" with the caret after the separator becomes "1.92" when 9 is typed.
    if (kind == NumberKey::Char && isDigit(key)) replaceText(s, s.text.chopped(1), position);
    return KeyVerdict::Pass;
  }
  return kind == NumberKey::Backspace ? KeyVerdict::Pass : KeyVerdict::Refuse;
}

KeyVerdict filter(NumberEditState& s, int decimals, NumberKey kind, QChar key) {
  const QChar separator = formatSettings().decimalSeparator;
  if (kind == NumberKey::Control) return KeyVerdict::Refuse;
  if (kind == NumberKey::Char) {
    if (!isDigit(key) && key != u'-' && key != separator) return KeyVerdict::Refuse;
    if (key == separator && decimals == 0) return KeyVerdict::Refuse;
  }
  const bool isMinus = kind == NumberKey::Char && key == u'-';
  const long double value = readValue(s.text).value_or(0);
  // The minus itself, not the value: "-" alone and "-0" have one too.
  if (s.text.startsWith(u'-') && s.cursor == 0 && !hasSelection(s) && !isMinus)
    return KeyVerdict::Refuse;
  if (isMinus) return toggleMinus(s, value);
  // When the whole text is selected, separator handling is skipped and the text is simply
  // replaced.
  if (kind == NumberKey::Char && key == separator && !wholeTextSelected(s)) {
    const KeyVerdict placed = placeDecimalSeparator(s, decimals);
    if (placed != KeyVerdict::Pass) return placed;
  }
  return limitDecimalPlaces(s, decimals, kind, key);
}

}  // namespace

long double numberFromText(const QString& text) {
  const QChar separator = formatSettings().decimalSeparator;
  // The leading "0" lets empty text, or text starting with the separator, parse. With ',' as
  // separator, "1.234,56" becomes "01234.56".
  std::string digits = "0";
  bool separatorSeen = false;
  for (const QChar c : text) {
    if (isDigit(c)) {
      digits += char(c.unicode());
    } else if (c == separator && !separatorSeen) {
      digits += '.';
      separatorSeen = true;
    }
  }
  long double value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // from_chars fails when the digits overflow long double. The message shows at most 40
  // characters, plus the length.
  if (error != std::errc() || stop != end) {
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    throw ConversionError("'" + shown.toStdString() + "' (" + std::to_string(text.size()) +
                          " characters) is not a valid floating point value");
  }
  if (digits != "0" && text.startsWith(u'-')) value = -value;
  return value;
}

QChar numberKeyChar(QChar typed) {
  return typed == u',' || typed == u'.' ? formatSettings().decimalSeparator : typed;
}

NumberKeyResult filterNumberKey(const NumberEditState& state, int decimals, NumberKey kind,
                                QChar key) {
  // The caller's state is copied, so the result carries the filter's edits and the input is left
  // as it was. Keys other than Char reach the filter with a null character.
  NumberKeyResult result{KeyVerdict::Pass, state};
  const QChar typed = kind == NumberKey::Char ? numberKeyChar(key) : QChar();
  result.verdict = filter(result.state, decimals, kind, typed);
  return result;
}

}  // namespace etq
