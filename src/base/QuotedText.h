#pragma once

#include <cstddef>
#include <string_view>

namespace etq {

// How a quoted run may hold its own quote: doubled ('it''s'), as in SQL;
// or doubled or after a backslash, as connection strings also allow.
enum class QuoteEscapes { Doubled, DoubledOrBackslash };

// Index just past the quoted run whose opening quote is at `open` (the
// quote is whatever character stands there); the end of the text when the
// run never closes.
size_t quotedEnd(std::string_view s, size_t open, QuoteEscapes escapes = QuoteEscapes::Doubled);

}  // namespace etq
