#include "export/CodePage.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/Errors.h"
#include "export/CodePageRule.h"

namespace etq {
namespace {

// Bytes of the one character the code page cannot take at `p`: a whole
// UTF-8 sequence, or a single byte when it starts none (a stray byte must
// not take the characters after it along).
size_t characterLength(const unsigned char* p, size_t left) {
  const unsigned char b = p[0];
  const size_t len = (b >= 0xF0 && b < 0xF8) ? 4 : (b >= 0xE0 && b < 0xF0) ? 3
                     : (b >= 0xC2 && b < 0xE0)  ? 2 : 1;
  if (len > left) return 1;
  for (size_t i = 1; i < len; ++i)
    if ((p[i] & 0xC0) != 0x80) return 1;
  return len;
}

// Eight bytes at a time: a record is checked in a few dozen steps.
bool isAscii(std::string_view s) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & kHighBits) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

}  // namespace

CodePage::CodePage(const std::string& name) : m_name(name) {
  if (auto problem = codePageProblem(name)) throw Error(*problem);
  m_cd = iconv_open(name.c_str(), "UTF-8");
  if (m_cd == reinterpret_cast<iconv_t>(-1))
    throw Error("Unknown code page for the export file: " + name);
}

CodePage::~CodePage() { iconv_close(m_cd); }

void CodePage::convert(std::string_view utf8, std::string& out) {
  // Most records are plain ASCII, which every single-byte code page keeps.
  if (isAscii(utf8)) {
    out.append(utf8);
    return;
  }
  iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: one character the code page lacks, or broken input.
    const size_t skip = characterLength(reinterpret_cast<const unsigned char*>(in), inLeft);
    out += '?';
    in += skip;
    inLeft -= skip;
  }
}

}  // namespace etq
