#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace etq {

// The characters a field's text must not carry into an export file: the C0
// controls (CR and LF end records, the others reach the importer as they
// are: TAB, NUL, ESC...), DEL, the C1 controls (U+0085 ends lines for some
// readers and is a byte of its own in ISO-8859-1 files) and the line and
// paragraph separators U+2028 and U+2029. A byte that is not UTF-8 is none
// of them: the code page writes it as '?'.
struct FieldControl {
  size_t offset;  // of its first byte
  char32_t code;
};

std::optional<FieldControl> firstControl(std::string_view utf8);

// A quick look, eight bytes at a time: false when `utf8` surely holds none
// of them, true when it may (a C0 control, DEL, or the lead byte 0xC2 or
// 0xE2, which begin the others but also "º" or "€").
bool mayHoldControl(std::string_view utf8);

// Writes each of those characters in text[from..] as '?': one character for
// one, so the field keeps its width.
void replaceControls(std::string& text, size_t from);

// Why a document is refused, for the user (Portuguese, one line): the box
// by its number as stored (controls shown as \xHH, \u2028), the record and
// the layout's field, and the character.
std::string controlRefusal(std::string_view boxNumber, int64_t record, std::string_view field,
                           char32_t control);

}  // namespace etq
