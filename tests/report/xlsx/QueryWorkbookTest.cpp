// A query's rows to a workbook by its fields' kinds, read back with a real
// reader, on both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engines.h"
#include "SampleBoxes.h"
#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "report/xlsx/QueryWorkbook.h"

namespace etq {
namespace {

namespace fs = std::filesystem;
using test::Cell;
using test::TestEngine;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each instance gets a fresh database for its engine, with the sample boxes written and the query
// set to the sample SQL.
class QueryWorkbook : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    test::writeSampleBoxes(m_db);
    m_query.setSql(test::sampleBoxesSql());
  }

  // Declared before m_db, so it is constructed before the database it later configures.
  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"XLSX_TEST"};
  Query m_query{m_db};
  test::TempDir m_dir;
};

TEST_P(QueryWorkbook, WritesEachFieldByItsKindUnderTheLabels) {
  const std::string path = m_dir / "boxes.xlsx";
  // The return value is the number of data rows written; the header row is not counted.
  EXPECT_EQ(writeQueryWorkbook(m_query, test::sampleBoxFields(), path), 3);

  const auto sheets = test::readWorkbook(path);
  // By default there is the report sheet plus one empty sheet named Sheet2.
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Relatório");
  EXPECT_EQ(sheets[1].name, "Sheet2");
  EXPECT_TRUE(sheets[1].rows.empty());

  // The codes stay text with their leading zeros, while the quantity and weight are numbers.
  const std::vector<std::vector<Cell>> expected = {
      {Cell::str("Etiqueta"), Cell::str("Código"), Cell::str("DESCRICAO"), Cell::str("Qtde."),
       Cell::str("Peso"), Cell::str("Produção"), Cell::str("Validade")},
      {Cell::str("0000000001"), Cell::str("000123"), Cell::str("Açúcar cristal"), Cell::num(3),
       Cell::num(12.5), Cell::date("2024-03-12 00:00:00"), Cell::date("2024-04-11 10:30:00")},
      // Null numbers and dates are written as zero.
      {Cell::str("0000000002"), Cell::str("10050"), Cell::str("PICANHA BOVINA"), Cell::num(0),
       Cell::num(0), Cell::date("1899-12-30 00:00:00"), Cell::date("1899-12-30 00:00:00")},
      {Cell::str("31"), Cell::str("000123"), Cell::str("Açúcar cristal"), Cell::num(7),
       Cell::num(1234.567), Cell::date("1900-01-15 00:00:00"), Cell::date("2024-02-29 00:00:00")},
  };
  EXPECT_EQ(sheets[0].rows, expected);
  // After writing, the query is left at its end.
  EXPECT_TRUE(m_query.eof()) << "the query is left at its end";
}

TEST_P(QueryWorkbook, UndeclaredFieldsGoByTheirValues) {
  const std::string path = m_dir / "boxes.xlsx";
  // With an empty field list, the headers are the field names and each cell is typed by its own
  // value.
  writeQueryWorkbook(m_query, {}, path);
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], Cell::str("NUMERO_CAIXA"));
  EXPECT_EQ(rows[0][6], Cell::str("DATA_VALIDADE"));
  EXPECT_EQ(rows[1][1], Cell::str("000123"));
  EXPECT_EQ(rows[1][4], Cell::num(12.5));
  EXPECT_EQ(rows[1][6], Cell::date("2024-04-11 10:30:00"));
  // Null stays an empty cell when the field declares no kind.
  EXPECT_EQ(rows[2][3], Cell::empty());
  EXPECT_EQ(rows[2][5], Cell::empty());
}

TEST_P(QueryWorkbook, AnEmptyQueryGivesTheHeaderRowOnly) {
  // sampleBoxesSql(true) returns no rows, so the count is 0 and only the header is written.
  m_query.setSql(test::sampleBoxesSql(true));
  const std::string path = m_dir / "empty.xlsx";
  EXPECT_EQ(writeQueryWorkbook(m_query, test::sampleBoxFields(), path), 0);
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[0].rows.size(), 1u);
  EXPECT_EQ(sheets[0].rows[0].at(0), Cell::str("Etiqueta"));
}

TEST_P(QueryWorkbook, AppendedSheetsFollowTheReportSheet) {
  const std::string path = m_dir / "boxes.xlsx";
  QueryWorkbookOptions options;
  // Three extra empty sheets follow the report sheet, named Sheet2 to Sheet4.
  options.emptySheets = 3;
  writeQueryWorkbook(m_query, {}, path, options);
  std::vector<std::string> names;
  for (const auto& s : test::readWorkbook(path)) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3", "Sheet4"}));
}

TEST_P(QueryWorkbook, StartsFromTheFirstRecordWhereverTheQueryIs) {
  const std::string path = m_dir / "boxes.xlsx";
  m_query.open();
  // The query is open and positioned on its last record, yet all three rows are still written.
  m_query.last();
  EXPECT_EQ(writeQueryWorkbook(m_query, {}, path), 3);
  // A unidirectional query that was read to its end is run again.
  Query streaming(m_db);
  streaming.setSql(test::sampleBoxesSql());
  streaming.setUniDirectional(true);
  streaming.open();
  while (!streaming.eof()) streaming.next();
  EXPECT_EQ(writeQueryWorkbook(streaming, {}, path), 3);
  // One header row plus the three data rows.
  EXPECT_EQ(test::readWorkbook(path).at(0).rows.size(), 4u);
}

TEST_P(QueryWorkbook, AFailureLeavesTheEarlierFileAndNothingElse) {
  const std::string path = m_dir / "boxes.xlsx";
  { std::ofstream(path) << "earlier"; }
  // The description cannot be read as a number: the write fails on the
  // first row, after the header went to the library.
  auto fields = test::sampleBoxFields();
  // fields[2] is the description column. Declared as Float, its text cannot be converted.
  fields[2].kind = FieldKind::Float;
  // The earlier file keeps its content and no staging file remains.
  EXPECT_THROW(writeQueryWorkbook(m_query, fields, path), ConversionError);
  EXPECT_EQ(slurp(path), "earlier");
  EXPECT_TRUE(test::hiddenFiles(m_dir.str()).empty());

  // A field the query does not have.
  fields = {{"NO_SUCH_FIELD", {}, FieldKind::Other, {}}};
  EXPECT_THROW(writeQueryWorkbook(m_query, fields, path), Error);
  EXPECT_EQ(slurp(path), "earlier");
  EXPECT_TRUE(test::hiddenFiles(m_dir.str()).empty());

  // A folder that does not exist.
  const std::string nowhere = m_dir / "missing/boxes.xlsx";
  // When the folder does not exist, the write throws IoError and creates nothing.
  EXPECT_THROW(writeQueryWorkbook(m_query, {}, nowhere), IoError);
  EXPECT_FALSE(fs::exists(nowhere));
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryWorkbook, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
