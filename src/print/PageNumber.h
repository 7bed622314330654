#pragma once

#include <QString>

namespace etq {

// The page a page box's value names. The value is written as text, with
// the module's decimal separator, and must read as a whole number;
// otherwise ConversionError ("'1,5' is not a valid integer value").
int pageNumberFromValue(long double value);

}  // namespace etq
