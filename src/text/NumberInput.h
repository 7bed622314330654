#pragma once

#include <QChar>
#include <QString>

namespace etq {

// The number read from an edit's text: the digits and the first decimal
// separator of formatSettings() are kept, everything else (thousands
// separators, spaces, signs, letters) is skipped; the result is negative
// when digits were found and the text starts with "-". Empty text is 0.
// Throws ConversionError when the digits do not fit a number (a pasted
// text of thousands of digits).
long double numberFromText(const QString& text);

// A key press as a number edit's filter sees it. Keys without a character
// (arrows, Delete, Enter, Tab, Esc, Alt combinations) are not filtered.
enum class NumberKey {
  Backspace,
  Clipboard,  // Ctrl+C, Ctrl+V, Ctrl+X
  Control,    // any other Ctrl+letter: a control character, always refused
  Char,
};

// An edit's text, its caret and its selection.
struct NumberEditState {
  QString text;
  int cursor = 0;  // the caret: either end of a selection
  int selectionStart = 0;
  int selectionLength = 0;  // 0: nothing selected

  bool operator==(const NumberEditState&) const = default;
};

enum class KeyVerdict {
  Pass,     // the edit takes the key as usual, on the filter's state
  Swallow,  // the filter's state is all the key does
  Refuse,   // the key is dropped, with a beep
};

struct NumberKeyResult {
  KeyVerdict verdict;
  // The state after the filter's own edit; an edit of the text or of the
  // caret clears the selection. Unchanged when the filter edits nothing.
  NumberEditState state;
};

// A typed "," or "." is the decimal separator of formatSettings(),
// whichever it is; other characters stand for themselves.
QChar numberKeyChar(QChar typed);

// The key filter of a number edit with `decimals` decimal places: only a
// well-formed number can be typed. Digits, "-" and the decimal separator
// pass, other characters and control keys are refused, and nothing goes in
// front of a minus sign. "-" toggles the sign wherever the caret stands. A
// second separator only moves the caret behind the first; a new one cuts
// the text to `decimals` digits after the caret. With all decimal places
// taken, a digit typed inside them pushes the last one out and anything
// but Backspace at the end is refused. A whole selected text is replaced
// by whatever passes. `key` is the typed character for NumberKey::Char.
NumberKeyResult filterNumberKey(const NumberEditState& state, int decimals, NumberKey kind,
                                QChar key = QChar());

}  // namespace etq
