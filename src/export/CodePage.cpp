#include "export/CodePage.h"

#include "base/Errors.h"
#include "base/Utf8.h"

namespace etq {

CodePage::CodePage(const std::string& name) : m_name(name) {
  if (auto problem = codePageProblem(name)) throw Error(*problem);
  m_bytes = codePageBytes(name);
}

void CodePage::convert(std::string_view utf8, std::string& out) const {
  // Most records are plain ASCII, which every single-byte code page keeps.
  if (isAscii(utf8)) {
    out.append(utf8);
    return;
  }
  const CodePageBytes& bytes = *m_bytes;
  const size_t start = out.size();
  out.resize(start + utf8.size());  // at most one byte per input byte
  char* to = out.data() + start;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      *to++ = static_cast<char>(lead);
      ++i;
      continue;
    }
    // A stray byte is one character of its own, so it cannot take the
    // characters after it along; past the plane no code page has a byte
    // (glibc's iconv would drop the tag characters there without a word).
    const Utf8Char c = readUtf8(utf8, i);
    *to++ = c.valid && c.code < bytes.size() ? bytes[c.code] : '?';
    i += c.length;
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

}  // namespace etq
