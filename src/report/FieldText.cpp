/*
 * Turns field values into the text a report prints when no format is given, and day counts into
 * the short date. Both go through toCivil for the day, month, year and time.
 */
#include "report/FieldText.h"

#include <cmath>

#include "base/DateTime.h"
#include "engine/Value.h"

namespace etq {

namespace {

// Pads to two digits with zeros; for example, 7 gives "07".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QString shortDateText(double dayCount) {
  const CivilTime t = toCivil(dayCount);
  // The year is padded to four digits, so year 5 prints as "0005".
  return twoDigits(t.day) + u'/' + twoDigits(t.month) + u'/' +
         QStringLiteral("%1").arg(t.year, 4, 10, QLatin1Char('0'));
}

QString defaultFieldText(const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
      return QString();
    case Value::Type::Integer:
      return QString::number(value.asInteger());
    case Value::Type::Float:
      return QString::fromStdString(plainNumberText(value.asFloat()));
    case Value::Type::Text:
      return QString::fromUtf8(value.textView().data(),
                               static_cast<qsizetype>(value.textView().size()));
    case Value::Type::DateTime: {
      const CivilTime t = toCivil(value.asDateTime());
      QString text = shortDateText(value.asDateTime());
      // A time of exactly 00:00:00 prints only the date; 12:00:00 adds " 12:00:00".
      if (t.hour || t.minute || t.second)
        text += u' ' + twoDigits(t.hour) + u':' + twoDigits(t.minute) + u':' + twoDigits(t.second);
      return text;
    }
  }
  // Reached only for a type that no case above handles.
  return QString();
}

}  // namespace etq
