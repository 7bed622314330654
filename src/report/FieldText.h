#pragma once

#include <QString>

namespace etq {

class Value;

// A field's value as a report prints it when its element names no format
// of its own: nothing for Null, whole numbers as plain digits, other
// numbers with "." and no exponent, dates as "dd/mm/yyyy" followed by
// " hh:mm:ss" only when there is a time of day, texts as they stand.
// Windows hand their own display text (the module's separators) to the
// elements instead.
QString defaultFieldText(const Value& value);

// A day count as "dd/mm/yyyy", the module's short date format.
QString shortDateText(double dayCount);

}  // namespace etq
