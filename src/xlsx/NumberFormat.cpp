/*
 * Turns a field's digit mask into a spreadsheet number format code and predicts the text such a
 * code shows, for sizing columns.
 */
#include "xlsx/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Value.h"

namespace etq {
namespace {

bool isDigitMask(const std::string& mask) {
  for (char c : mask)
    if (c != '#' && c != '0' && c != ',' && c != '.') return false;
  // At most one point: with none, find and rfind both give npos.
  return mask.find('.') == mask.rfind('.');
}

int decimalsOf(const std::string& format) {
  const size_t point = format.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
}

}  // namespace

std::string spreadsheetNumberFormat(const std::string& mask) {
  if (mask.empty() || !isDigitMask(mask)) return mask;
  const size_t point = mask.find('.');
  const std::string whole = mask.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : mask.substr(point);
  // Any comma in the whole part means grouping, so "###,##0.00" becomes "#,##0.00".
  std::string code = whole.find(',') != std::string::npos ? "#,##0" : "0";
  code.append(decimals);
  return code;
}

std::string spreadsheetNumberText(double value, const std::string& format) {
  if (format.empty()) return plainNumberText(value);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimalsOf(format), std::fabs(value));
  const std::string digits = buffer;
  const bool grouped = format.find(',') != std::string::npos;
  const size_t point = std::min(digits.find('.'), digits.size());
  std::string shown(value < 0 ? 1 : 0, '-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // Example: -1234567.5 under "#,##0.00" prints "1234567.50" with its point at 7, so commas go
    // before digits 1 and 4, giving "-1,234,567.50".
    if (grouped && i > 0 && i < point && (point - i) % 3 == 0) shown.push_back(',');
    shown.push_back(digits[i]);
  }
  return shown;
}

}  // namespace etq
