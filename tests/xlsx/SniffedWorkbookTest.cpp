// Cells taken by what their texts read as, with the desktop program's
// column widths, read back with a real reader on both engines.
#include <gtest/gtest.h>

#include "Engines.h"
#include "SampleBoxes.h"
#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/DateTime.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "xlsx/SniffedWorkbook.h"

namespace etq {
namespace {

using test::Cell;
using test::TestEngine;

// A field's text as the module shows it under Brazilian settings.
std::string brazilianText(const Value& v, const SheetField&) {
  // A date-time reads as DD/MM/YYYY, and the time is added only when hour, minute or second is
  // nonzero. For example, box 1's expiry gives "11/04/2024 10:30:00", while its production date
  // gives just "12/03/2024".
  if (v.isDateTime()) {
    const CivilTime t = toCivil(v.asDateTime());
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.day, t.month, t.year);
    std::string out = text;
    if (t.hour || t.minute || t.second) {
      std::snprintf(text, sizeof text, " %02d:%02d:%02d", t.hour, t.minute, t.second);
      out += text;
    }
    return out;
  }
  // Every other value takes its plain display text, and numbers swap each '.' for ','. So 12.5
  // reads "12,5", which matches the comma decimal separator set in SetUp.
  std::string out = plainDisplayText(v, {});
  if (v.isNumber())
    for (char& c : out)
      if (c == '.') c = ',';
  return out;
}

class SniffedWorkbook : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    test::writeSampleBoxes(m_db);
    // MILHAR is the constant text '1.234' in every row, so a dotted number is always checked
    // against the comma decimal separator.
    m_query.setSql(
        "SELECT L.NUMERO_CAIXA, P.CODIGO_PRODUTO, '1.234' AS MILHAR, L.PESO,\n"
        "       L.DATA_PRODUCAO, L.DATA_VALIDADE\n"
        "  FROM VELOR_PCP.LOTE_ENTRADA L\n"
        "  JOIN VELOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        " ORDER BY L.ID_LOTE_ENTRADA");
    m_options.settings.decimalSeparator = ',';
    m_options.fieldText = brazilianText;
  }

  std::vector<SheetField> fields() const {
    const std::pair<const char*, const char*> labels[] = {
        {"NUMERO_CAIXA", "Etiqueta"},  {"CODIGO_PRODUTO", "Código do produto"},
        {"MILHAR", "Milhar"},          {"PESO", "Peso"},
        {"DATA_PRODUCAO", "Produção"}, {"DATA_VALIDADE", "Validade"}};
    std::vector<SheetField> out;
    // Each field is ByValue, so each cell's kind is taken from the text brazilianText gives it.
    for (const auto& [name, label] : labels) out.push_back({name, label, FieldKind::ByValue, {}});
    return out;
  }

  // Declared before m_db and m_query, so it is built first, and SetUp configures the database
  // before the rows are written.
  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"XLSX_TEST"};
  Query m_query{m_db};
  SniffedWorkbookOptions m_options;
  test::TempDir m_dir;
};

TEST_P(SniffedWorkbook, CellsTakeWhatTheirTextsReadAs) {
  const std::string path = m_dir / "sniffed.xlsx";
  // The return value is the count of data rows, one per box.
  EXPECT_EQ(writeSniffedWorkbook(m_query, fields(), path, m_options), 3);
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 1u);
  const std::vector<std::vector<Cell>> expected = {
      {Cell::str("Etiqueta"), Cell::str("Código do produto"), Cell::str("Milhar"),
       Cell::str("Peso"), Cell::str("Produção"), Cell::str("Validade")},
      // Leading zeros go; "1.234" is no number under a comma decimal; a
      // date with a time of day is no date to the short date format.
      {Cell::num(1), Cell::num(123), Cell::str("1.234"), Cell::num(12.5),
       Cell::date("2024-03-12 00:00:00"), Cell::str("11/04/2024 10:30:00")},
      {Cell::num(2), Cell::num(10050), Cell::str("1.234"), Cell::empty(), Cell::empty(),
       Cell::empty()},
      {Cell::num(31), Cell::num(123), Cell::str("1.234"), Cell::num(1234.567),
       Cell::date("1900-01-15 00:00:00"), Cell::date("2024-02-29 00:00:00")},
  };
  EXPECT_EQ(sheets[0].rows, expected);

  // Widths in characters: a label's length plus 3, a value's plus 10, only
  // where the 8.43 of a new column is too narrow.
  const auto& widths = sheets[0].widths;
  // Worked values: A is box 1's "0000000001", 10 characters plus 10 = 20. B is the label "Código
  // do produto", 17 characters plus 3 = 20. E is "12/03/2024", 10 plus 10. F is "11/04/2024
  // 10:30:00", 19 plus 10 = 29.
  const std::map<std::string, double> wanted = {
      {"A", 10 + 10}, {"B", 17 + 3}, {"E", 10 + 10}, {"F", 19 + 10}};
  ASSERT_EQ(widths.size(), wanted.size());
  for (const auto& [column, width] : wanted) {
    ASSERT_TRUE(widths.count(column)) << column;
    // The tolerance of 0.75 allows for the writer's own rounding of character widths.
    EXPECT_NEAR(widths.at(column), width, 0.75) << column;
  }
}

TEST_P(SniffedWorkbook, TakesTheFirstColumnsOnlyWhenAsked) {
  const std::string path = m_dir / "two.xlsx";
  m_options.columnCount = 2;
  writeSniffedWorkbook(m_query, fields(), path, m_options);
  const auto rows = test::readWorkbook(path).at(0).rows;
  // Four rows are expected: the header and three boxes, each cut to the first two columns.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].size(), 2u);
}

TEST_P(SniffedWorkbook, AnEmptyQueryHasNoHeaderRow) {
  m_query.sql().insert(4, " WHERE L.ID_LOTE_ENTRADA < 0");
  const std::string path = m_dir / "empty.xlsx";
  // No rows are returned, yet the file still holds one sheet, and that sheet has no header row
  // either.
  EXPECT_EQ(writeSniffedWorkbook(m_query, fields(), path, m_options), 0);
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(sheets[0].rows.empty());
}

// Each test runs once for every engine that testEngines returns, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SniffedWorkbook, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
