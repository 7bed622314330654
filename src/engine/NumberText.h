#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace etq {

// Decimal numbers as the database and its files write them: a point, never
// the user's locale. Qt applies the user's regional settings to the C
// library, so strtod and printf cannot be trusted for this.

// Reads a whole decimal number ("-12.5", "+3", "1e3"); blanks around it are
// allowed. Empty, partial, out-of-range or non-finite text reads as nothing.
std::optional<double> parseDecimal(std::string_view text);

// printf's "%.<digits>g", always with a point.
std::string formatGeneral(double value, int digits);

}  // namespace etq
