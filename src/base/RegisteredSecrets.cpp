/*
 * Keeps a process-wide list of secrets, each with the spellings spellingsOf works out once at
 * registration, and finds their matches in a text. matchesOf searches each spelling in its reading
 * of the text, built through Readings. It turns each hit into a span of the original text with the
 * reading's spanOf, then widens, pads or drops that span by the spelling's extent. All access to
 * the list goes through one mutex.
 */
#include "base/RegisteredSecrets.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "base/AsciiCase.h"
#include "base/MaskedSpans.h"
#include "base/SecretSpellings.h"
#include "base/TextReading.h"

namespace etq {
namespace {

using Reading = SecretSpelling::Reading;
using Extent = SecretSpelling::Extent;

// The value as registered, compared exactly to skip duplicates, and the needles searched for it.
struct Secret {
  std::string value;
  std::vector<SecretSpelling> spellings;
};

struct Registry {
  std::mutex mutex;
  std::vector<Secret> secrets;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Letters of either base64 alphabet, standard or URL, so a match glued to either kind counts as
// inside a longer run.
bool isBase64Letter(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '/' || c == '-' || c == '_';
}

bool gluedBefore(std::string_view text, size_t begin, bool (*letter)(char)) {
  return begin > 0 && letter(text[begin - 1]);
}

bool gluedAfter(std::string_view text, size_t end, bool (*letter)(char)) {
  return end < text.size() && letter(text[end]);
}

// Past the "=" that pad `letters` base64 letters to a multiple of four.
size_t pastPadding(std::string_view text, size_t end, size_t letters) {
  // Example: 10 letters give pad (4 - 2) % 4 = 2, so up to two "=" that follow are taken; 12
  // letters take none.
  for (size_t pad = (4 - letters % 4) % 4; pad > 0 && end < text.size() && text[end] == '='; --pad)
    ++end;
  return end;
}

// The text read each way once, the percent-decoded way only when it can
// differ.
class Readings {
 public:
  explicit Readings(std::string_view text)
      : m_text(text),
        m_unwrapped(TextReading::unwrapped(text)),
        m_decodingChanges(text.find_first_of("%+") != std::string_view::npos) {}

  const TextReading& of(Reading reading) {
    if (reading != Reading::DecodedFolded) return m_unwrapped;
    if (!m_decoded) m_decoded = TextReading::percentDecoded(m_text);
    return *m_decoded;
  }
  bool decodingChanges() const { return m_decodingChanges; }

 private:
  std::string_view m_text;
  TextReading m_unwrapped;
  // Percent-decoding can change only a text holding "%" or "+"; without them matchesOf skips
  // DecodedFolded spellings, and the decoded reading is never built.
  bool m_decodingChanges;
  std::optional<TextReading> m_decoded;
};

// Each match of `spelling`, as the spans of the text it masks.
void findSpelling(std::string_view text, const TextReading& reading, const SecretSpelling& spelling,
                  std::vector<TextSpan>& spans) {
  // AsWritten keeps case for base64, where case carries bits; the other readings search the
  // lower-cased form.
  const std::string& haystack =
      spelling.reading == Reading::AsWritten ? reading.asWritten() : reading.folded();
  const size_t length = spelling.needle.size();
  const std::boyer_moore_horspool_searcher searcher(spelling.needle.begin(), spelling.needle.end());
  const auto find = [&](size_t from) {
    const auto found =
        std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(), searcher);
    return found == haystack.end() ? std::string::npos
                                   : static_cast<size_t>(found - haystack.begin());
  };
  size_t from = 0;
  // The min keeps the search start inside the haystack after a Base64Run moved from past its end.
  for (size_t at = find(0); at != std::string::npos; at = find(std::min(from, haystack.size()))) {
    auto [begin, end] = reading.spanOf(at, at + length);
    // The next search starts one byte on by default, so overlapping token matches are each
    // checked; Anywhere skips the whole match instead.
    from = at + 1;
    switch (spelling.extent) {
      case Extent::Anywhere:
        spans.emplace_back(begin, end);
        from = at + length;
        break;
      case Extent::HexToken:
        // Glue is checked in the original text around the mapped span. Example: needle "6162" is
        // masked in "id 6162." but not in "061626", where hex digits touch it.
        if (!gluedBefore(text, begin, isHexDigit) && !gluedAfter(text, end, isHexDigit))
          spans.emplace_back(begin, end);
        break;
      case Extent::Base64Token:
        if (!gluedBefore(text, begin, isBase64Letter) && !gluedAfter(text, end, isBase64Letter))
          spans.emplace_back(begin, pastPadding(text, end, length));
        break;
      case Extent::Base64Run:
        // Its letters around the match carry bits of the secret too; the
        // search goes on after the run, so each run is walked once.
        while (gluedBefore(text, begin, isBase64Letter)) --begin;
        while (gluedAfter(text, end, isBase64Letter)) ++end;
        end = pastPadding(text, end, end - begin);
        spans.emplace_back(begin, end);
        from = std::max(from, reading.byteAt(end));
        break;
    }
  }
}

// A plain search of the raw text for a secret of line breaks alone, which the unwrapped readings
// cannot hold; matches do not overlap.
void findInText(std::string_view text, const std::string& needle, std::vector<TextSpan>& spans) {
  for (size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size()))
    spans.emplace_back(at, at + needle.size());
}

std::vector<TextSpan> matchesOf(std::string_view text, const std::vector<Secret>& secrets) {
  Readings readings(text);
  std::vector<TextSpan> spans;
  for (const Secret& secret : secrets)
    for (const SecretSpelling& spelling : secret.spellings) {
      if (spelling.reading == Reading::Text)
        findInText(text, spelling.needle, spans);
      else if (spelling.reading != Reading::DecodedFolded || readings.decodingChanges())
        findSpelling(text, readings.of(spelling.reading), spelling, spans);
    }
  return spans;
}

}  // namespace

void addRegisteredSecret(const std::string& value) {
  if (value.empty()) return;
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  // Exact comparison: "Pw" and "pw" are two entries even though their folded spellings coincide.
  const bool known = std::any_of(r.secrets.begin(), r.secrets.end(),
                                 [&](const Secret& s) { return s.value == value; });
  // spellingsOf runs under the lock, so a search never sees a secret without its spellings.
  if (!known) r.secrets.push_back({value, spellingsOf(value)});
}

void clearRegisteredSecrets() {
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  r.secrets.clear();
}

std::vector<TextSpan> registeredSecretSpans(std::string_view text) {
  Registry& r = registry();
  // The lock is held for the whole search, so a registration or clear waits until it ends.
  const std::lock_guard<std::mutex> lock(r.mutex);
  if (r.secrets.empty() || text.empty()) return {};
  return matchesOf(text, r.secrets);
}

}  // namespace etq
