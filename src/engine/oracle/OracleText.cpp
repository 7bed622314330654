/*
 * Reproduces Oracle's SUBSTR, LPAD, RPAD, TRIM, REPLACE and TRANSLATE on UTF-8 text, with Oracle's
 * NULL as nullopt. Character positions come from charStarts, a table of byte offsets that substr,
 * padding and translate use to count and cut by character rather than byte. Each public function
 * returns nullopt for a NULL input. Through nonEmpty, an empty result also becomes nullopt. An
 * all-ASCII input takes a byte-wise fast path in substr and translate.
 */
#include "engine/oracle/OracleText.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/Trim.h"
#include "base/Utf8.h"

namespace etq::oracle {
namespace {

// Byte offset of every character, followed by the text's size.
std::vector<size_t> charStarts(std::string_view s) {
  // Each step advances by the length of the character read there, so for a text whose first
  // character takes two bytes and whose second takes one, starts is {0, 2, 3}.
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); i += readUtf8(s, i).length) starts.push_back(i);
  // The closing size lets callers take starts[i + 1] - starts[i] as the byte length of character
  // i, including the last one.
  starts.push_back(s.size());
  return starts;
}

std::vector<std::string_view> splitChars(std::string_view s) {
  const std::vector<size_t> starts = charStarts(s);
  std::vector<std::string_view> chars;
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    chars.push_back(s.substr(starts[i], starts[i + 1] - starts[i]));
  }
  return chars;
}

// n characters of pad repeated from its start.
std::string padding(std::string_view pad, size_t n) {
  // A one-byte pad is the common case, so it is filled directly without splitting into characters.
  if (pad.size() == 1) return std::string(n, pad[0]);
  const std::vector<std::string_view> chars = splitChars(pad);
  std::string out;
  // Cycles through the pad's characters, so pad "ab" with n = 5 gives "ababa".
  for (size_t i = 0; i < n; ++i) out += chars[i % chars.size()];
  return out;
}

// Pads or cuts s to n characters; leftPad puts the padding in front.
Text padTo(const Text& s, long n, std::string_view pad, bool leftPad) {
  // An empty s is NULL, so both LPAD and RPAD of it give NULL rather than a run of padding.
  if (!s || s->empty() || n < 1 || pad.empty()) return std::nullopt;
  const size_t width = static_cast<size_t>(n);
  const size_t length = charLength(*s);
  // Cuts by characters, not bytes, so a multi-byte character is never split; a text exactly width
  // characters long comes back whole.
  if (length >= width) return s->substr(0, utf8LeadingBytes(*s, width));
  const std::string fill = padding(pad, width - length);
  return leftPad ? fill + *s : *s + fill;
}

}  // namespace

size_t charLength(std::string_view s) { return utf8Length(s); }

Text nonEmpty(std::string s) {
  if (s.empty()) return std::nullopt;
  return s;
}

Text substr(const Text& s, long start) {
  if (!s) return std::nullopt;
  // A length one past the byte size is at least the character count, so this takes everything from
  // start to the end.
  return substr(s, start, static_cast<long>(s->size()) + 1);
}

Text substr(const Text& s, long start, long length) {
  if (!s || length < 1) return std::nullopt;
  if (isAscii(*s)) {
    const long count = static_cast<long>(s->size());
    // Maps Oracle's 1-based start to a 0-based index: 0 counts as 1, and a negative start counts
    // from the end, so "abcdef" with start -2 gives first = 4 and the result "ef".
    const long first = start > 0 ? start - 1 : (start == 0 ? 0 : count + start);
    if (first < 0 || first >= count) return std::nullopt;
    // std::string::substr clamps a length that runs past the end, so no further bound is needed
    // here.
    return nonEmpty(s->substr(static_cast<size_t>(first), static_cast<size_t>(length)));
  }
  const std::vector<size_t> starts = charStarts(*s);
  const long count = static_cast<long>(starts.size()) - 1;
  long first = start > 0 ? start - 1 : (start == 0 ? 0 : count + start);
  if (first < 0 || first >= count) return std::nullopt;
  // last is clamped to count, so a length beyond the remaining characters takes the rest of the
  // text.
  const long last = first + std::min(length, count - first);
  const size_t from = starts[static_cast<size_t>(first)];
  return nonEmpty(s->substr(from, starts[static_cast<size_t>(last)] - from));
}

Text lpad(const Text& s, long n, std::string_view pad) { return padTo(s, n, pad, true); }

Text rpad(const Text& s, long n, std::string_view pad) { return padTo(s, n, pad, false); }

Text trim(const Text& s) {
  if (!s) return std::nullopt;
  return nonEmpty(std::string(etq::trim(*s, Blanks::Spaces)));
}

Text replace(const Text& s, std::string_view from, std::string_view to) {
  if (!s || s->empty()) return std::nullopt;
  // An empty search text replaces nothing, and s comes back unchanged.
  if (from.empty()) return s;
  std::string out;
  size_t pos = 0;
  // Matches are found left to right without overlap: "aaa" with from "aa" and to "b" gives "ba".
  for (size_t hit = s->find(from); hit != std::string::npos; hit = s->find(from, pos)) {
    out.append(*s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(*s, pos);
  return nonEmpty(std::move(out));
}

Text translate(const Text& s, std::string_view from, std::string_view to) {
  // An empty from or to is NULL on Oracle, and so is the result.
  if (!s || s->empty() || from.empty() || to.empty()) return std::nullopt;
  if (isAscii(*s) && isAscii(from) && isAscii(to)) {
    // A byte map; -1 deletes, as for the characters of from beyond to.
    std::array<int, 128> map;
    for (int i = 0; i < 128; ++i) map[static_cast<size_t>(i)] = i;
    // Walking from back to front means that, for a character listed twice in from, its first
    // occurrence is the one that sticks.
    for (size_t i = from.size(); i-- > 0;)
      map[static_cast<size_t>(from[i])] = i < to.size() ? to[i] : -1;
    std::string out;
    out.reserve(s->size());
    for (char c : *s)
      if (const int m = map[static_cast<size_t>(c)]; m >= 0) out += static_cast<char>(m);
    return nonEmpty(std::move(out));
  }
  const std::vector<std::string_view> fromChars = splitChars(from);
  const std::vector<std::string_view> toChars = splitChars(to);
  std::string out;
  for (std::string_view c : splitChars(*s)) {
    // A linear search finds the first occurrence in from, matching the first-wins rule of the
    // ASCII path.
    const auto hit = std::find(fromChars.begin(), fromChars.end(), c);
    if (hit == fromChars.end()) {
      out += c;
    } else if (const size_t i = static_cast<size_t>(hit - fromChars.begin()); i < toChars.size()) {
      out += toChars[i];
    }  // characters of from beyond the end of to are deleted
  }
  return nonEmpty(std::move(out));
}

}  // namespace etq::oracle
