#include "base/TerminalText.h"

#include <cstdio>

#include "base/Utf8.h"

namespace etq {

bool isShownCharacter(char32_t code) { return code >= 0x20 && !(code >= 0x7F && code < 0xA0); }

std::string escapedByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = readUtf8(text, pos);
    if (c.code == '\\')
      out += "\\\\";
    else if (c.valid && (isShownCharacter(c.code) || c.code == '\n' || c.code == '\t'))
      out += text.substr(pos, c.length);
    else
      for (size_t i = 0; i < c.length; ++i)
        out += escapedByte(static_cast<unsigned char>(text[pos + i]));
    pos += c.length;
  }
  return out;
}

}  // namespace etq
