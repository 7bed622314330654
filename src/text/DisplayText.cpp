/*
 * Turns engine values into the text a grid shows: null as empty, numbers through formatFloat or
 * formatNumber, texts unchanged, and dates as the short date from formatSettings() plus a time of
 * day when there is one. groupedNumberText renders the general format only to learn how many
 * decimals to keep, then formats again with grouping.
 */
#include "text/DisplayText.h"

#include <cmath>

#include "base/DateTime.h"
#include "engine/Value.h"
#include "text/FormatFloat.h"
#include "text/FormatSettings.h"

namespace etq {

namespace {

// Width 1 leaves the number as it is; width 2 turns 7 into "07".
QString padded(int number, int width) {
  return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// The length of the run of `c` starting at `from`.
qsizetype runLength(const QString& text, qsizetype from, QChar c) {
  qsizetype end = from;
  while (end < text.size() && text[end].toLower() == c) ++end;
  return end - from;
}

// Each run of one letter, in either case, is a single field. "dd" or longer gives a two-digit day
// and one "d" the bare day. "yyy" or longer gives four year digits, and shorter runs give the last
// two, so a year of 123 under "yy" becomes "23".
QString formatDate(const QString& format, const CivilTime& t) {
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    if (c != u'd' && c != u'm' && c != u'y') {
      out += format[i++];
      continue;
    }
    const qsizetype run = runLength(format, i, c);
    i += run;
    if (c == u'd') {
      out += padded(t.day, run >= 2 ? 2 : 1);
    } else if (c == u'm') {
      out += padded(t.month, run >= 2 ? 2 : 1);
    } else {
      out += run >= 3 ? padded(t.year, 4) : padded(t.year % 100, 2);
    }
  }
  return out;
}

}  // namespace

QString formatShortDate(double dayCount) {
  return formatDate(formatSettings().shortDateFormat, toCivil(dayCount));
}

QString displayText(const Value& value, const QString& displayFormat) {
  switch (value.type()) {
    case Value::Type::Null:
      return QString();
    case Value::Type::Integer:
      if (displayFormat.isEmpty()) return QString::number(value.asInteger());
      return formatFloat(displayFormat, static_cast<long double>(value.asInteger()));
    case Value::Type::Float:
      return formatFloat(displayFormat, value.asFloat());
    case Value::Type::Text:
      return QString::fromStdString(value.asText());
    case Value::Type::DateTime: {
      const double days = value.asDateTime();
      QString text = formatShortDate(days);
      const CivilTime t = toCivil(days);
      // At midnight the date stands alone.
      if (t.hour || t.minute || t.second)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(padded(t.hour, 2), padded(t.minute, 2), padded(t.second, 2));
      return text;
    }
  }
  return QString();
}

QString groupedNumberText(const Value& value) {
  if (!value.isNumber()) return displayText(value);
  const long double number = value.type() == Value::Type::Integer
                                 ? static_cast<long double>(value.asInteger())
                                 : static_cast<long double>(value.asFloat());
  // The general text only says how many decimals to keep: "1234,5" has one after a ',' separator,
  // so formatNumber gives "1.234,5" with '.' grouping.
  const QString general = formatFloat(QString(), number);
  if (general.contains(u'E') || general.contains(QStringLiteral("NAN")) ||
      general.contains(QStringLiteral("INF")))
    return general;
  const qsizetype point = general.indexOf(formatSettings().decimalSeparator);
  return formatNumber(number, point < 0 ? 0 : static_cast<int>(general.size() - point - 1));
}

}  // namespace etq
