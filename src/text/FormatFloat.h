#pragma once

#include <QString>

namespace etq {

// Number formatting of the module, with the separators of formatSettings().
// Rounding keeps at most 18 (formatFloat) or 20 (fixed and number format)
// significant digits, then rounds to the decimals shown with halves away
// from zero. Non-finite values give "NAN", "INF" and "-INF"; a value that
// rounds to zero never shows a minus sign.

// Formats by a display mask such as "###,###,###,##0.000" or "0.00":
//   0  a digit, always written;  #  a digit, written only when significant;
//   .  the first one places the decimal separator;  ,  anywhere turns on
//   thousands grouping of the whole part;  E+ E- e+ e- followed by zeros:
//   scientific notation with at least that many exponent digits;
//   "..." and '...' literal text; any other character is copied.
// Up to three sections split by ";": positive, negative (written without
// a minus), zero (also for values that round to zero). An empty negative
// or zero section falls back to the first; an empty mask gives the general
// format with 15 significant digits ("1234,5", "1E20").
QString formatFloat(const QString& format, long double value);

// Exactly `decimals` digits after the decimal separator (no separator when
// 0), no thousands separators, never scientific.
QString formatFixed(long double value, int decimals);

// formatFixed with thousands separators between groups of three digits.
QString formatNumber(long double value, int decimals);

}  // namespace etq
