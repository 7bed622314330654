#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace etq {

// A stretch of a text to mask: [first, second).
using TextSpan = std::pair<size_t, size_t>;

// `text` with each span replaced by `mask`. Spans that overlap are masked
// as one; spans that only touch keep a mask each; empty ones mask nothing.
std::string masked(std::string_view text, std::vector<TextSpan> spans, std::string_view mask);

}  // namespace etq
