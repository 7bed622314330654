#include "text/FormatSettings.h"

namespace etq {

namespace {

// A locale may spell a separator with more than one character; the module
// works with one, so it keeps the first.
QChar firstChar(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }

}  // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
  FormatSettings settings;
  settings.decimalSeparator = firstChar(locale.decimalPoint());
  if (settings.decimalSeparator.isNull()) settings.decimalSeparator = QLatin1Char('.');
  settings.thousandSeparator = firstChar(locale.groupSeparator());
  // A group separator equal to the decimal one would make numbers unreadable.
  if (settings.thousandSeparator == settings.decimalSeparator) settings.thousandSeparator = QChar();
  return settings;
}

FormatSettings& formatSettings() {
  static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
  return settings;
}

}  // namespace etq
