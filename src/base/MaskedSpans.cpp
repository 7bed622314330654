/*
 * Sorts the spans, merges each run of overlapping ones into one stretch, and copies the text with
 * every stretch replaced by one mask.
 */
#include "base/MaskedSpans.h"

#include <algorithm>

namespace etq {

std::string masked(std::string_view text, std::vector<TextSpan> spans, std::string_view mask) {
  std::sort(spans.begin(), spans.end());
  std::string out;
  out.reserve(text.size());
  size_t shown = 0;  // the text before this is out
  size_t i = 0;
  while (i < spans.size()) {
    auto [begin, end] = spans[i];
    // Only a span starting strictly before the merged end joins it, so (2,5) and (5,8) get two
    // masks.
    for (++i; i < spans.size() && spans[i].first < end; ++i) end = std::max(end, spans[i].second);
    if (end <= begin) continue;
    out.append(text.substr(shown, begin - shown));
    out += mask;
    shown = end;
  }
  out.append(text.substr(shown));
  return out;
}

}  // namespace etq
