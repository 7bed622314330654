#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DemoFixture.h"
#include "PdfReadBack.h"
#include "TempDir.h"
#include "XlsxReadBack.h"
#include "boxlist/BoxListColumns.h"
#include "boxlist/BoxListReport.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "report/PdfOutput.h"
#include "text/DisplayText.h"
#include "xlsx/QueryWorkbook.h"

namespace etq {
namespace {

using test::Cell;

// The line of a page's text that holds `word`.
std::string lineWith(const std::string& page, const std::string& word) {
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);)
    if (line.find(word) != std::string::npos) return line;
  return {};
}

// The embedded engine keeps whatever text it is given, in a number column
// too. Such a quantity prints as its text, and the workbook shows it the
// same way, as a text cell, instead of failing the whole file; every other
// piece count and weight stays a number.
TEST(BoxListOutputs, ATextInANumberColumnShowsAsThatTextInBothFiles) {
  const auto folder = test::DemoFixture::privateCopy();
  Database db("BOX_LIST_OUTPUTS");
  db.setParams(test::embeddedParams(folder->str()));
  Query edit(db);
  edit.setSql(
      "UPDATE VELOR_PCP.LOTE_ENTRADA SET QUANTIDADE = 'abc' WHERE NUMERO_CAIXA = '3100000001'");
  edit.execSql();
  BoxSelection manifest;
  manifest.romaneio = 1234;
  manifest.company = 1;
  Query rows(db);
  prepareBoxList(rows, manifest);
  test::TempDir dir;

  const std::string sheetPath = dir / "caixas.xlsx";
  EXPECT_EQ(writeQueryWorkbook(rows, sheetFieldsOf(boxListColumns()), sheetPath), 13);
  const auto sheets = test::readWorkbook(sheetPath);
  ASSERT_FALSE(sheets.empty());
  const auto& cells = sheets[0].rows;
  ASSERT_EQ(cells.size(), 14u);
  EXPECT_EQ(cells[1][0], Cell::str("3100000001"));
  EXPECT_EQ(cells[1][3], Cell::str("abc"));
  EXPECT_EQ(cells[1][4].type, Cell::Type::Number) << "its weights stay numbers";
  EXPECT_EQ(cells[1][5].type, Cell::Type::Number);
  for (size_t r = 2; r < cells.size(); ++r)
    EXPECT_EQ(cells[r][3].type, Cell::Type::Number) << "row " << r;

  const std::string pdfPath = dir / "caixas.pdf";
  Report report =
      boxListReport(rows, boxListColumns(), boxListHeading(db, manifest),
                    [](const Value& v, const QString& format) { return displayText(v, format); });
  writeReportPdf(report, QString::fromStdString(pdfPath));
  const std::string line = lineWith(test::pdfPageText(pdfPath, 1), "3100000001");
  EXPECT_NE(line.find("abc"), std::string::npos) << line;
}

}  // namespace
}  // namespace etq
