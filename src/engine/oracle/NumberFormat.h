#pragma once

#include <string>
#include <string_view>

#include "engine/oracle/Decimal.h"

namespace etq::oracle {

// The implicit conversion of a number to text (as in 'x' || n or LPAD(n,..)):
// no exponent for ordinary magnitudes, no trailing zeros, no zero before the
// decimal character (0.5 gives ",5" with decimal character ','), "-" for
// negatives.
std::string numberText(const Decimal& v, char decimalChar);

// TO_CHAR(number, format) for the number format models the module uses,
// with any combination of: FM, 0, 9, D, G, "." and "," as literal decimal
// and group characters, S or MI signs. Without FM the result has a leading
// blank for the sign of a positive number. A number that does not fit the
// format gives "#" repeated over the format's width plus one. Rounds half
// away from zero. Throws ConversionError for an unsupported format.
std::string toCharNumber(const Decimal& v, std::string_view format, char decimalChar,
                         char groupChar);

}  // namespace etq::oracle
