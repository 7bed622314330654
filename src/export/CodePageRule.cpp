#include "export/CodePageRule.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "base/Iconv.h"
#include "base/Utf8.h"

namespace etq {
namespace {

std::string utf8(char32_t c) {
  std::string s;
  appendUtf8(s, c);
  return s;
}

// The bytes one conversion gives from a fresh state, shift sequences
// included; nothing when the input is refused as a whole.
std::optional<std::string> convertOne(Iconv& encode, const std::string& in) {
  Iconv::Result r = encode.convert(in);
  if (r.error == EILSEQ && r.consumed == 0 && r.bytes.empty()) return std::nullopt;
  // Input swallowed without a result (//IGNORE) counts as no byte at all.
  return std::move(r.bytes);
}

std::string hexBytes(const std::string& bytes) {
  std::string out = bytes.size() == 1 ? "the byte " : "the bytes ";
  const size_t start = out.size();
  for (unsigned char b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%s%02X", out.size() == start ? "" : " ", b);
    out += hex;
  }
  return out;
}

std::string shown(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  const bool printable = (c >= 0x20 && c < 0x7F) || c >= 0xA0;
  return printable ? std::string(code) + " \"" + utf8(c) + "\"" : std::string(code);
}

// What the walk over a code page finds: why it cannot serve, or the byte
// of each character.
struct CodePageFacts {
  std::optional<std::string> problem;
  std::shared_ptr<const CodePageBytes> bytes;
};

CodePageFacts findFacts(const std::string& name) {
  // iconv would take an empty name for the locale's own code page.
  if (name.empty()) return {std::string("No code page given for the export file"), nullptr};
  std::optional<Iconv> encode = Iconv::open(name, "UTF-8");
  if (!encode) return {"Unknown code page for the export file: " + name, nullptr};
  const std::string rule = "Code page " + name +
                           " cannot be used for export files: they need a single-byte code page "
                           "that keeps ASCII as it is (every ASCII character the same byte, every "
                           "other character one byte); ";
  // Printable characters first: they make the clearer example.
  std::u32string ascii;
  for (char32_t c = 0x20; c < 0x7F; ++c) ascii += c;
  for (char32_t c = 0; c < 0x20; ++c) ascii += c;
  ascii += U'\x7F';
  auto table = std::make_shared<CodePageBytes>();
  table->fill('?');
  for (char32_t c : ascii) {
    const auto bytes = convertOne(*encode, utf8(c));
    if (!bytes || *bytes != utf8(c))
      return {rule + shown(c) + (bytes ? " becomes " + hexBytes(*bytes) : " is missing"), nullptr};
    (*table)[c] = static_cast<char>(c);
  }
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters
    const auto bytes = convertOne(*encode, utf8(c));
    if (bytes && bytes->size() != 1)
      return {rule + shown(c) + " becomes " +
                  (bytes->empty() ? "no byte at all" : std::to_string(bytes->size()) + " bytes"),
              nullptr};
    if (bytes) (*table)[c] = (*bytes)[0];
  }
  return {std::nullopt, std::move(table)};
}

const CodePageFacts& facts(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, CodePageFacts> known;
  const std::lock_guard lock(mutex);
  auto it = known.find(name);
  if (it == known.end()) it = known.emplace(name, findFacts(name)).first;
  return it->second;
}

}  // namespace

std::optional<std::string> codePageProblem(const std::string& name) { return facts(name).problem; }

std::shared_ptr<const CodePageBytes> codePageBytes(const std::string& name) {
  return facts(name).bytes;
}

}  // namespace etq
