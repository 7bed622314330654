#include "export/CodePage.h"

#include <cerrno>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "export/CodePageRule.h"

namespace etq {

CodePage::CodePage(const std::string& name) : m_name(name) {
  if (auto problem = codePageProblem(name)) throw Error(*problem);
  m_cd = iconv_open(name.c_str(), "UTF-8");
  if (m_cd == reinterpret_cast<iconv_t>(-1))
    throw Error("Unknown code page for the export file: " + name);
}

CodePage::~CodePage() { iconv_close(m_cd); }

namespace {

// glibc's iconv drops the tag characters U+E0000 to U+E007F without a word
// when the code page lacks them, which would shorten a record. Returns
// where the next one starts in `utf8`, or npos.
size_t nextTagCharacter(std::string_view utf8, size_t from) {
  for (size_t at = utf8.find('\xF3', from); at != std::string_view::npos;
       at = utf8.find('\xF3', at + 1)) {
    if (at + 3 < utf8.size() && utf8[at + 1] == '\xA0' &&
        (utf8[at + 2] == '\x80' || utf8[at + 2] == '\x81') &&
        (static_cast<unsigned char>(utf8[at + 3]) & 0xC0) == 0x80)
      return at;
  }
  return std::string_view::npos;
}

}  // namespace

void CodePage::convert(std::string_view utf8, std::string& out) {
  // Most records are plain ASCII, which every single-byte code page keeps.
  if (isAscii(utf8)) {
    out.append(utf8);
    return;
  }
  size_t from = 0;
  for (size_t tag = nextTagCharacter(utf8, 0); tag != std::string_view::npos;
       tag = nextTagCharacter(utf8, from)) {
    convertPart(utf8.substr(from, tag - from), out);
    out += '?';
    from = tag + 4;
  }
  convertPart(utf8.substr(from), out);
}

void CodePage::convertPart(std::string_view utf8, std::string& out) {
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
    // EILSEQ or EINVAL: one character the code page lacks, or a byte that
    // is not UTF-8, which must not take the characters after it along.
    const size_t skip = readUtf8(std::string_view(in, inLeft), 0).length;
    out += '?';
    in += skip;
    inLeft -= skip;
  }
}

}  // namespace etq
