#pragma once

#include <string>

namespace etq {

// The spreadsheet's number format code for a field's display format, so a
// cell shows its number as the window's grid does: a mask of digits such
// as "###,###,###,##0.000" becomes "#,##0.000" (grouped, three decimals),
// "0.00" stays "0.00"; an empty mask is the General format (empty), and a
// mask with other characters is taken as it stands.
std::string spreadsheetNumberFormat(const std::string& displayFormat);

// What a spreadsheet program shows for `value` under such a code, for
// sizing columns: its digits, group separators and decimals.
std::string spreadsheetNumberText(double value, const std::string& format);

}  // namespace etq
