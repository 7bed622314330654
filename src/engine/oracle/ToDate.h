#pragma once

#include <optional>
#include <string_view>

namespace etq::oracle {

// TO_DATE(text, format) for the elements of TO_CHAR's date formats
// (DateFormat.h), RRRR and RR with Oracle's century rule relative to the
// current year. Nothing when the text does not match or the date is
// invalid; ConversionError for a format Oracle refuses whatever the text.
std::optional<double> toDate(std::string_view text, std::string_view format);

namespace detail {
// toDate against a given "today": two-digit years and the date fields the
// text leaves out (Oracle takes the current year and month, day 1) depend on
// it.
std::optional<double> toDate(std::string_view text, std::string_view format, int currentYear,
                             int currentMonth);
}  // namespace detail

}  // namespace etq::oracle
