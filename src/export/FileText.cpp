#include "export/FileText.h"

#include <iconv.h>

#include <cstdio>
#include <memory>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "export/CodePageRule.h"

namespace etq {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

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

std::string decodeOne(iconv_t cd, unsigned char byte) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(byte);
  char* inPtr = &in;
  size_t inLeft = 1;
  char out[8];
  char* outPtr = out;
  size_t outLeft = sizeof out;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
  return std::string(out, static_cast<size_t>(outPtr - out));
}

}  // namespace

FileText::FileText(const std::string& codePage) {
  if (auto problem = codePageProblem(codePage)) throw Error(*problem);
  const iconv_t opened = iconv_open("UTF-8", codePage.c_str());
  if (opened == reinterpret_cast<iconv_t>(-1))
    throw Error("Unknown code page for the export file: " + codePage);
  const std::unique_ptr<void, IconvCloser> cd(opened);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string text = decodeOne(static_cast<iconv_t>(cd.get()), byte);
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
