// A field's display mask as a spreadsheet's number format, and the text a
// spreadsheet program shows under it (which sizes the columns).
#include <gtest/gtest.h>

#include "xlsx/NumberFormat.h"

namespace etq {
namespace {

TEST(NumberFormat, AMaskOfDigitsBecomesTheSpreadsheetsCode) {
  const struct {
    const char* mask;
    const char* code;
  } cases[] = {
      {"###,###,###,##0.000", "#,##0.000"},
      {"#,##0.00", "#,##0.00"},
      {"0.000", "0.000"},
      {"##0", "0"},
      {"", ""},
      {"0.0 kg", "0.0 kg"},  // not a plain mask: as it stands
  };
  for (const auto& c : cases) EXPECT_EQ(spreadsheetNumberFormat(c.mask), c.code) << c.mask;
}

TEST(NumberFormat, TheShownTextHasTheCodesGroupsAndDecimals) {
  const struct {
    double value;
    const char* code;
    const char* shown;
  } cases[] = {
      {1234.567, "#,##0.000", "1,234.567"},
      {-1234567.5, "#,##0.000", "-1,234,567.500"},
      {999.9996, "#,##0.000", "1,000.000"},
      {0, "#,##0.000", "0.000"},
      {0.5, "0.00", "0.50"},
      {1234567, "0", "1234567"},
      {12.5, "", "12.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(spreadsheetNumberText(c.value, c.code), c.shown) << c.value << " " << c.code;
}

}  // namespace
}  // namespace etq
