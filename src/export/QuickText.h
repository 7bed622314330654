#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace etq {

class Value;

// Integer arithmetic that gives the same text as the server's conversions
// for the values export records are mostly made of: whole numbers, whole
// thousandths, dates of four-digit years. Each reading says whether the
// value is one of those; for any other value the caller takes the exact
// conversion (see FieldText.h).
namespace exportfmt {

// A number column that holds a whole number of at most 15 digits (its
// server text is then its digits).
std::optional<int64_t> wholeNumber(const Value& v);
// A number column that holds exactly k thousandths, |k| below 10^14: the
// value times 1000, as the server's exact decimal arithmetic sees it.
std::optional<int64_t> wholeThousandths(const Value& v);
// A date-time of the years 1000 to 9999, broken down to the nearest second
// as TO_CHAR does it.
std::optional<CivilTime> civilTime(const Value& v);
std::optional<CivilTime> civilTime(double dayCount);

// LPAD(s, width, pad) and RPAD(s, width, pad) for a one-character pad:
// characters counted in UTF-8, a longer text cut to its first `width`
// characters, '' (Null) giving nothing.
void appendLpad(std::string_view s, size_t width, char pad, std::string& out);
void appendRpad(std::string_view s, size_t width, char pad, std::string& out);
// LPAD(n, width, 0) of a whole number.
void appendLpadNumber(int64_t n, size_t width, std::string& out);

enum class DateForm {
  DDMMYYYY,             // TO_CHAR(d,'DDMMYYYY'), and 'DDMMRRRR'
  HHMISS,               // TO_CHAR(d,'HH24MISS')
  YYMMDD,               // TO_CHAR(d,'YYMMDD')
  DD_MM_YYYY_HH_MI_SS,  // TO_CHAR(d,'dd/mm/yyyy hh24:mi:ss')
};
void appendDate(const CivilTime& t, DateForm form, std::string& out);

}  // namespace exportfmt
}  // namespace etq
