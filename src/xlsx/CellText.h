#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace etq {

// The most characters a cell holds, as spreadsheet programs count them
// (UTF-16 code units); the library refuses a longer text too.
inline constexpr size_t kCellTextLimit = 32767;

// `utf8` as a workbook's XML holds a text cell, so that the file stays
// well-formed and a spreadsheet program shows the text as stored:
// - each byte that is not UTF-8 becomes U+FFFD, as the PDF shows it;
// - a character XML forbids (a C0 control but TAB and LF, NUL included;
//   U+FFFE, U+FFFF) and CR, which a reader would turn into LF, become the
//   format's escape "_xHHHH_", and the text goes on after a NUL;
// - an underscore that begins a run that reads as such an escape
//   ("_x0041_", either case) becomes "_x005F_", the escaped underscore;
// - a text longer than a cell holds throws Error (the escapes count
//   towards the library's limit): a cut cell would be a wrong file.
std::string spreadsheetText(std::string_view utf8);

}  // namespace etq
