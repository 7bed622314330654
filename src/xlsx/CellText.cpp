#include "xlsx/CellText.h"

#include <cstdio>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "base/XmlText.h"

namespace etq {
namespace {

constexpr size_t kEscapeLength = 7;  // "_xHHHH_"

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether `s` at `pos` reads as an escape: "_x" (or "_X"), four hex
// digits, "_".
bool readsAsEscape(std::string_view s, size_t pos) {
  if (s.size() - pos < kEscapeLength || s[pos] != '_' || (s[pos + 1] != 'x' && s[pos + 1] != 'X'))
    return false;
  for (size_t i = pos + 2; i < pos + 6; ++i)
    if (!isHexDigit(s[i])) return false;
  return s[pos + 6] == '_';
}

// A cut text would be a wrong cell in a file said to be complete.
Error tooLong(std::string_view utf8) {
  return Error("A text of " + std::to_string(utf8Length(utf8)) +
               " characters does not fit in a spreadsheet cell, which holds " +
               std::to_string(kCellTextLimit) + " (an escaped character counts as 7)");
}

bool needsEscape(char32_t code) { return code == U'\r' || !isXmlChar(code); }

// Nothing to change: the common case, checked without building a copy.
bool writesAsItStands(std::string_view s) {
  if (s.size() > kCellTextLimit) return false;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || c == '_' || (b < 0x20 && c != '\t' && c != '\n')) return false;
  }
  return true;
}

}  // namespace

std::string spreadsheetText(std::string_view utf8) {
  if (writesAsItStands(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  size_t shown = 0;    // UTF-16 units a spreadsheet program shows
  size_t written = 0;  // characters of the escaped text
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char c = readUtf8(utf8, i);
    const char32_t code = c.valid ? c.code : U'\uFFFD';
    const bool escapedUnderscore = code == U'_' && readsAsEscape(utf8, i);
    const bool escaped = escapedUnderscore || needsEscape(code);
    const size_t units = code > 0xFFFF ? 2 : 1;
    const size_t chars = escaped ? kEscapeLength : 1;
    if (shown + units > kCellTextLimit || written + chars > kCellTextLimit) throw tooLong(utf8);
    if (escaped) {
      char escape[kEscapeLength + 1];
      std::snprintf(escape, sizeof escape, "_x%04X_", static_cast<unsigned>(code));
      out.append(escape, kEscapeLength);
    } else if (c.valid) {
      out.append(utf8.substr(i, c.length));
    } else {
      appendUtf8(out, code);
    }
    shown += units;
    written += chars;
    i += c.length;
  }
  return out;
}

}  // namespace etq
