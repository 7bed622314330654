#pragma once

#include <string>
#include <string_view>

namespace etq {

// Text from outside the program (a database, a file, a name the user gave)
// as it may go to a terminal: UTF-8 characters as they are ("Não"), line
// feeds and tabs too, but every other control character (C0, DEL, C1) and
// every byte that is not UTF-8 as \xHH, and the backslash as \\. So no text
// can drive the terminal, and an escape reads back one way only.
std::string terminalText(std::string_view text);

// The two rules terminalText applies, for text shown in other ways (a
// file's bytes decoded from its code page): whether a character may be
// shown as it is (no control character: C0, DEL, C1), and a byte as it is
// shown when it may not.
bool isShownCharacter(char32_t code);
std::string escapedByte(unsigned char byte);

}  // namespace etq
