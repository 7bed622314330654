#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace etq {

// The module-wide number and date settings. Every number the module shows
// or reads (numeric edits, grid columns, reports) uses these separators, so
// changing them here changes the whole module at once. Separators come from
// the user's regional settings; the short date format is the module's own
// ("dd/mm/yyyy", the host's notation: d day, m month, y year).
// User-interface thread only, like the rest of the module.
struct FormatSettings {
  QChar decimalSeparator = QLatin1Char('.');
  QChar thousandSeparator = QLatin1Char(',');  // null: no grouping
  QString shortDateFormat = QStringLiteral("dd/mm/yyyy");

  // Separators of the given locale, with the module's short date format.
  static FormatSettings fromLocale(const QLocale& locale);
};

// The module-wide settings, taken from QLocale::system() on first use.
// Assign to it (or to one field) to change what the whole module uses.
FormatSettings& formatSettings();

}  // namespace etq
