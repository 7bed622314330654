#pragma once

#include <QString>

namespace etq {

class Value;

// How a grid shows a field's value, with the module's settings:
// - Null: nothing;
// - a number: by its display format (a formatFloat mask such as
//   "###,###,###,##0.000"), or, without one, whole numbers as plain digits
//   and others in the general format;
// - a date: the short date format, followed by " hh:mm:ss" only when the
//   value has a time of day, as the original date fields show;
// - a text: as it stands.
QString displayText(const Value& value, const QString& displayFormat = QString());

// A number as a grid shows it with grouping on: thousands separators and
// the decimals the general format would show (at most 15 significant
// digits), "1.234.567,25" with Brazilian settings; what the general format
// writes in scientific notation stays so. Anything but a number: as
// displayText shows it.
QString groupedNumberText(const Value& value);

// A day count by the module's short date format (formatSettings()), in the
// host's notation: d and dd the day, m and mm the month, yy and yyyy the
// year; any other character is copied.
QString formatShortDate(double dayCount);

}  // namespace etq
