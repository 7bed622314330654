#include "print/PageNumber.h"

#include <climits>
#include <cmath>

#include "base/Errors.h"
#include "text/FormatSettings.h"

namespace etq {

namespace {

// The value as the original's float-to-text gave it: up to 15 significant
// digits, the module's decimal separator.
QString valueText(long double value) {
  QString text = QString::number(static_cast<double>(value), 'g', 15);
  text.replace(u'.', formatSettings().decimalSeparator);
  return text;
}

}  // namespace

int pageNumberFromValue(long double value) {
  const bool whole =
      std::isfinite(value) && std::floor(value) == value && value >= INT_MIN && value <= INT_MAX;
  if (!whole)
    throw ConversionError("'" + valueText(value).toStdString() + "' is not a valid integer value");
  return static_cast<int>(value);
}

}  // namespace etq
