// The conversion of the module's text into an export file's code page:
// whatever the text (database columns, settings, invalid UTF-8), a record
// keeps its length, one byte per character, ASCII stays itself, and a
// converted character reads back as itself. Names that are no export code
// page are refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <memory>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "export/CodePage.h"
#include "export/CodePageRule.h"
#include "export/FileText.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

// Accepted and refused names, spelled as settings might spell them.
const char* const kNames[] = {
    "WINDOWS-1252",   "windows-1252", "CP1252", "ISO-8859-1",       "LATIN1",
    "ISO-8859-15",    "CP850",        "CP437",  "WINDOWS-1250",     "KOI8-R",
    "ASCII",          "UTF-8",        "UTF-16", "IBM037",           "WINDOWS-1252//TRANSLIT",
    "CP1252//IGNORE", "SHIFT_JIS",    "",       "NO-SUCH-CODE-PAGE"};

struct Converters {
  std::unique_ptr<CodePage> encode;  // null: the name is refused
  std::unique_ptr<FileText> decode;
};

Converters& converters(const std::string& name) {
  static std::map<std::string, Converters> known;
  auto [it, added] = known.try_emplace(name);
  if (added) {
    try {
      it->second.encode = std::make_unique<CodePage>(name);
      it->second.decode = std::make_unique<FileText>(name);
    } catch (const Error&) {
      check(codePageProblem(name).has_value(), "a code page is refused without a problem");
      it->second.encode.reset();
    }
  }
  return it->second;
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  const std::string name = in.PickValueInArray(kNames);
  const std::string text = in.ConsumeRemainingBytesAsString();
  Converters& c = converters(name);
  if (!c.encode) return 0;

  std::string out = "x";  // convert() appends
  c.encode->convert(text, out);
  out.erase(0, 1);
  const std::string context = " converting \"" + escapedBytes(text) + "\" to " + name;
  check(out.size() == utf8Length(text), [&] { return "the length changes" + context; });
  size_t at = 0;
  for (size_t i = 0; i < text.size(); ++at) {
    const Utf8Char ch = readUtf8(text, i);
    const std::string original = text.substr(i, ch.length);
    i += ch.length;
    const char byte = out[at];
    if (ch.code < 0x80) {
      check(byte == static_cast<char>(ch.code),
            [&] { return "an ASCII character changes" + context; });
      continue;
    }
    // A character the code page has reads back as itself, unless check
    // would escape it.
    if (byte == '?' || !ch.valid) continue;
    const std::string shown = c.decode->show(std::string_view(&byte, 1));
    check(shown == original || shown.rfind("\\x", 0) == 0, [&] {
      return "\"" + escapedBytes(original) + "\" reads back as \"" + escapedBytes(shown) + "\"" +
             context;
    });
  }
  return 0;
}
