#include "export/FileText.h"

#include <cstdio>

#include "base/Errors.h"
#include "base/Iconv.h"
#include "base/Utf8.h"
#include "export/CodePageRule.h"

namespace etq {
namespace {

std::string escaped(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// A decoded character that is safe to print: no control character, C0, DEL
// or C1.
bool printable(const std::string& utf8) {
  if (utf8.empty()) return false;
  const Utf8Char c = readUtf8(utf8, 0);
  return c.valid && c.code >= 0x20 && !(c.code >= 0x7F && c.code < 0xA0);
}

// Nothing for a byte the code page leaves undefined.
std::string decodeOne(Iconv& decode, unsigned char byte) {
  const char in = static_cast<char>(byte);
  Iconv::Result r = decode.convert(std::string_view(&in, 1));
  return r.error ? std::string() : std::move(r.bytes);
}

}  // namespace

FileText::FileText(const std::string& codePage) {
  if (auto problem = codePageProblem(codePage)) throw Error(*problem);
  Iconv decode("UTF-8", codePage);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string text = decodeOne(decode, byte);
    m_byteText[byte] = byte == '\\' ? "\\\\" : printable(text) ? text : escaped(byte);
  }
}

std::string FileText::show(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) out += m_byteText[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace etq
