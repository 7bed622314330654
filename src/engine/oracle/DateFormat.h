#pragma once

#include <string>
#include <string_view>

namespace etq::oracle {

// TO_CHAR(date, format) for date-times given as day counts (days since
// 30 Dec 1899): DD, MM, YYYY, YYY, YY, Y, RRRR, RR, HH24, HH, HH12, MI, SS,
// AM/PM, MON, MONTH, DY, DAY (Portuguese names are not used: English, upper
// case as written in the format), FM, quoted "literal" text and the
// punctuation / - , . ; : and blanks copied as they are. Throws
// ConversionError for an unsupported format or a day count that is no
// Oracle date (not a number, or outside the years 1 to 9999).
std::string toCharDate(double dayCount, std::string_view format);

}  // namespace etq::oracle
