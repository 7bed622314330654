#include "base/XmlText.h"

#include "base/Utf8.h"

namespace etq {

bool isXmlChar(char32_t code) {
  if (code < 0x20) return code == U'\t' || code == U'\n' || code == U'\r';
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

std::string xmlLegalText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char c = readUtf8(utf8, i);
    if (c.valid && isXmlChar(c.code))
      out.append(utf8.substr(i, c.length));
    else
      appendUtf8(out, U'\uFFFD');
    i += c.length;
  }
  return out;
}

}  // namespace etq
