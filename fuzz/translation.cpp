// The widgets' translation file (INI in UTF-8, a section per language,
// "Context|Source=Translation" entries): any bytes load without harm; a file
// written from known entries gives back each entry's translation in its
// language, the last one of a key winning.
#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/Localizer.h"
#include "support/Check.h"
#include "support/MemoryFile.h"

namespace etq::fuzz {
namespace {

// Characters a generated piece is made of: no '=', line end or blank at
// its ends, so the file says exactly what was meant.
std::string piece(FuzzedDataProvider& in) {
  static const char* const kAlphabet[] = {"a", "B", "z", "0", "9", "&", "|", ".", "-",
                                          "_", " ", "ç", "ã", "É", "€", "(", ")", "?"};
  std::string out;
  for (const char c : in.ConsumeRandomLengthString(12))
    out += kAlphabet[static_cast<unsigned char>(c) % std::size(kAlphabet)];
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

void generated(FuzzedDataProvider& in, MemoryFile& file) {
  std::string text;
  std::vector<std::string> names;
  std::vector<Entries> entries;
  const int languages = in.ConsumeIntegralInRange(1, 4);
  for (int l = 0; l < languages; ++l) {
    names.push_back(piece(in));
    entries.emplace_back();
    text += "[ " + names.back() + " ]\n; a comment\n";
    const int count = in.ConsumeIntegralInRange(0, 6);
    for (int e = 0; e < count; ++e) {
      // A context is a class name: with a '|' in it, "A|B" and "A" with
      // source "B|..." would be one key written twice.
      std::string context = "Q" + piece(in);
      std::erase(context, '|');
      std::string source = piece(in);
      std::string translation = piece(in) + (in.ConsumeBool() ? "=x" : "");
      text += context + "|" + source + (in.ConsumeBool() ? " = " : "=") + translation + "\r\n";
      entries.back()[{context, source}] = translation;
    }
  }
  file.write(text);
  Localizer localizer;
  check(localizer.loadFile(QString::fromStdString(file.path())), "the file does not load");
  check(localizer.languages().size() == languages, "languages are lost");
  for (int l = 0; l < languages; ++l) {
    check(localizer.languages()[l].toStdString() == names[static_cast<size_t>(l)],
          "a language's name changes");
    localizer.selectLanguage(l);
    for (const auto& entry : entries[static_cast<size_t>(l)]) {
      const auto& [context, source] = entry.first;
      const QString got = localizer.translate(context.c_str(), source.c_str(), nullptr, -1);
      check(got.toStdString() == entry.second, [&] {
        return "\"" + entry.first.first + "|" + entry.first.second + "\" gives \"" +
               got.toStdString() + "\", not \"" + entry.second + "\"";
      });
    }
  }
  localizer.selectLanguage(-1);
  check(localizer.isEmpty(), "no language selected, yet translating");
}

void raw(FuzzedDataProvider& in, MemoryFile& file) {
  const std::string context = in.ConsumeRandomLengthString(16);
  const std::string source = in.ConsumeRandomLengthString(16);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  file.write(bytes);
  Localizer localizer;
  check(localizer.loadFile(QString::fromStdString(file.path())), "the file does not load");
  const int count = static_cast<int>(localizer.languages().size());
  for (int l = -2; l <= count; ++l) {
    const int selected = localizer.selectLanguage(l);
    check(selected >= -1 && selected < count, "a language out of range is selected");
    localizer.translate(context.c_str(), source.c_str(), nullptr, -1);
  }
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static etq::fuzz::MemoryFile file;
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool())
    etq::fuzz::generated(in, file);
  else
    etq::fuzz::raw(in, file);
  return 0;
}
