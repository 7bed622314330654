#include "export/FileText.h"

#include "base/Errors.h"
#include "base/Iconv.h"
#include "base/TerminalText.h"
#include "base/Utf8.h"
#include "export/CodePageRule.h"

namespace etq {
namespace {

// A decoded character that is safe to print.
bool printable(const std::string& utf8) {
  if (utf8.empty()) return false;
  const Utf8Char c = readUtf8(utf8, 0);
  return c.valid && isShownCharacter(c.code);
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
    m_byteText[byte] = byte == '\\' ? "\\\\" : printable(text) ? text : escapedByte(byte);
  }
}

std::string FileText::show(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) out += m_byteText[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace etq
