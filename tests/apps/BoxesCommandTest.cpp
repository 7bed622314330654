// `etiquetas boxes` as a user runs it: a document's box list to a workbook
// or a printed list, on both engines; no file unless it is complete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engines.h"
#include "PdfReadBack.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "XlsxReadBack.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

namespace fs = std::filesystem;
using test::Cell;

// Standard output and error together.
using CliRun = test::CommandRun;

// Runs the real program through the shell with a 120-second limit, so a hung command fails the
// test instead of stalling the suite. The args are pasted in unquoted, so callers must quote paths
// themselves. Standard error is merged into the captured output.
CliRun run(const std::string& args) {
  const std::string cmd = "timeout 120 '" ETIQUETAS_BIN "' " + args + " 2>&1";
  return test::runCommand(cmd);
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because the
// stream then yields nothing.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test runs once for every engine in test::testEngines(), against that engine's shared demo
// database, and gets a fresh temporary folder in dir.
class BoxesCommand : public testing::TestWithParam<test::TestEngine> {
 protected:
  // Puts the engine's database option in front of the rest, for example "boxes --db '<folder>'
  // --company 1 ..." for SQLite or "--pg '<conninfo>'" for PostgreSQL.
  std::string boxes(const std::string& rest) const {
    const std::string where = test::sharedDemoLocation(GetParam());
    return std::string("boxes ") + (GetParam() == test::TestEngine::Sqlite ? "--db '" : "--pg '") +
           where + "' " + rest;
  }
  // Output files are written here. The tests that require nothing to be written expect this
  // folder's listing to be empty.
  test::TempDir dir;
};

TEST_P(BoxesCommand, WritesTheListToAWorkbook) {
  const std::string path = dir / "caixas.xlsx";
  const CliRun r = run(boxes("--company 1 --romaneio 1234 --xlsx '" + path + "'"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Wrote 13 boxes to " + path), std::string::npos) << r.output;
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Relatório");
  EXPECT_EQ(sheets[1].name, "Sheet2");
  const auto& rows = sheets[0].rows;
  // There is one header row plus the 13 boxes of manifest 1234 that the command reported writing.
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows[0], (std::vector<Cell>{Cell::str("Etiqueta"), Cell::str("Código"),
                                        Cell::str("Descrição"), Cell::str("Qtde. Peças"),
                                        Cell::str("Peso Bruto"), Cell::str("Peso Líquido")}));
  bool longNumber = false;
  int withoutWeight = 0;
  // Row 0 is the header, so the data rows start at 1.
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(rows[i][0].type, Cell::Type::Text) << "box numbers stay text";
    EXPECT_EQ(rows[i][1].type, Cell::Type::Text);
    EXPECT_EQ(rows[i][3].type, Cell::Type::Number) << i;
    // A weight is a number in the grid's format, or blank as the grid
    // shows a manifest's box without one.
    for (int c = 4; c < 6; ++c) {
      // A blank weight is counted instead of having its number format checked.
      if (rows[i][c].type == Cell::Type::Empty) {
        ++withoutWeight;
        continue;
      }
      EXPECT_EQ(rows[i][c].type, Cell::Type::Number) << i << "," << c;
      EXPECT_EQ(sheets[0].formats[i][c], "#,##0.000") << i << "," << c;
    }
    // At least one box number must arrive as a 26-character text cell, whole.
    longNumber = longNumber || rows[i][0].text.size() == 26;
  }
  EXPECT_TRUE(longNumber) << "the 26-character box number, whole";
  EXPECT_EQ(withoutWeight, 2) << "one box without a weight, both weights blank";
}

// A description of any characters, as each engine stores it, makes a
// workbook a real reader opens, showing the description as stored.
TEST_P(BoxesCommand, AnyDescriptionMakesAWorkbookThatOpens) {
  const std::string r = "\xEF\xBF\xBD";
  // The stored text is written into every product description. The shown text is what the workbook
  // should give back, and it starts out equal to the stored one.
  std::string stored = "Alcatra\x01\x1F _x0041_ \xEF\xBF\xBE\xEF\xBF\xBF\r\n", shown = stored;
  // Only the SQLite run adds the extra bytes; PostgreSQL gets just the shared part.
  if (GetParam() == test::TestEngine::Sqlite) {
    // Bytes that are not UTF-8, and a NUL: the embedded engine keeps both.
    stored += std::string(
        "A\xFF\xFE"
        "B\0C",
        6);
    // Each of the two extra bytes becomes one r, and the NUL survives. The explicit length 3 keeps
    // the NUL, where a plain literal would end at it.
    shown += "A" + r + r + std::string("B\0C", 3);
  }
  // The test uses a database of its own, so rewriting descriptions leaves the shared demo that the
  // other tests read untouched.
  test::FreshDatabase fresh(GetParam());
  {
    // This connection lives only inside the block, so it is destroyed before the command runs.
    Database db("BOXES_TEXT");
    fresh.configure(db);
    demo::DemoOptions options;
    options.boxes = demo::minimumDemoBoxes();
    options.user = fresh.user();
    demo::fillDemoDatabase(db, options);
    Query update(db);
    // There is no WHERE clause, so every product gets the same description and every row can be
    // compared with one value.
    update.setSql("UPDATE VELOR_VEN.PRODUTO SET DESCRICAO = :D");
    update.paramByName("D").setText(stored);
    update.execSql();
  }
  const std::string path = dir / "caixas.xlsx";
  const std::string where =
      (GetParam() == test::TestEngine::Sqlite ? "--db '" : "--pg '") + fresh.location() + "' ";
  // Manifest 1234 again, so the 14 rows match the first test.
  const CliRun r1 = run("boxes " + where + "--company 1 --romaneio 1234 --xlsx '" + path + "'");
  ASSERT_EQ(r1.status, 0) << r1.output;
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 2u);
  const auto& rows = sheets[0].rows;
  ASSERT_EQ(rows.size(), 14u);
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i][2].type, Cell::Type::Text) << i;
    EXPECT_EQ(test::shownText(rows[i][2].text), shown) << i;
  }
}

TEST_P(BoxesCommand, AnInvoiceNumberNamesItsBoxes) {
  const std::string path = dir / "nota.xlsx";
  const CliRun r = run(boxes("--company 1 --nota 123456 --xlsx '" + path + "'"));
  ASSERT_EQ(r.status, 0) << r.output;
  // at(0) throws instead of reading past the end if the workbook has no sheet. More than one row
  // means at least one box follows the header.
  EXPECT_GT(test::readWorkbook(path).at(0).rows.size(), 1u);
}

TEST_P(BoxesCommand, PrintsAListWithEveryPageNumbered) {
  const std::string path = dir / "lista.pdf";
  // Manifest 5000 is the bulk one, long enough to fill several pages.
  const CliRun r = run(boxes("--company 1 --romaneio 5000 --pdf '" + path + "'"));
  ASSERT_EQ(r.status, 0) << r.output;
  const int pages = test::pdfPageCount(path);
  ASSERT_GT(pages, 3) << "the bulk manifest takes pages";
  // The page count the command reports must equal the number of pages actually in the file.
  EXPECT_NE(r.output.find("Wrote " + std::to_string(pages) + " pages"), std::string::npos);
  // Pages are numbered from 1, and each page must repeat the manifest number and the column
  // header.
  for (int page = 1; page <= pages; ++page) {
    const std::string text = test::pdfPageText(path, page);
    EXPECT_NE(text.find("Página " + std::to_string(page)), std::string::npos) << page;
    EXPECT_NE(text.find("Romaneio 5000"), std::string::npos) << page;
    EXPECT_NE(text.find("Peso Líquido"), std::string::npos) << page;
  }
}

// Manifest 99999 has no boxes. Both formats must fail with status 1 and the message, and create no
// file.
TEST_P(BoxesCommand, ADocumentWithoutBoxesWritesNothing) {
  for (const char* option : {"--xlsx", "--pdf"}) {
    // Both formats use the same path. The folder is checked empty after each one, so the second
    // round starts clean.
    const std::string path = dir / "vazio";
    const CliRun r =
        run(boxes("--company 1 --romaneio 99999 " + std::string(option) + " '" + path + "'"));
    EXPECT_EQ(r.status, 1) << option;
    EXPECT_NE(r.output.find("Não existem dados para geração do Arquivo."), std::string::npos)
        << r.output;
    // An empty listing means that not even a partial or temporary file was left.
    EXPECT_TRUE(test::fileNames(dir.path()).empty()) << option;
  }
}

// Creates one instantiation per available engine, named by test::engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, BoxesCommand, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

class BoxesCommandErrors : public BoxesCommand {};

TEST_P(BoxesCommandErrors, FailuresLeaveNoFileAndAnEarlierOneIntact) {
  for (const char* option : {"--xlsx", "--pdf"}) {
    // The parent folder "falta" does not exist, so the file cannot be created, and the error must
    // name the path.
    const std::string nowhere = dir / "falta/caixas";
    CliRun r =
        run(boxes("--company 1 --romaneio 1234 " + std::string(option) + " '" + nowhere + "'"));
    EXPECT_EQ(r.status, 1) << option << r.output;
    EXPECT_NE(r.output.find(nowhere), std::string::npos) << r.output;

    const std::string kept = dir / "protegido";
    { std::ofstream(kept) << "earlier"; }
    ::chmod(kept.c_str(), 0444);
    // The target here is the read-only file made just above. Writing over it must fail and leave
    // "earlier" in place.
    r = run(boxes("--company 1 --romaneio 1234 " + std::string(option) + " '" + kept + "'"));
    EXPECT_EQ(r.status, 1) << option << r.output;
    EXPECT_EQ(slurp(kept), "earlier");
    // The file is removed so the check below sees whether anything else, such as a temporary file,
    // was left.
    fs::remove(kept);
    EXPECT_TRUE(test::fileNames(dir.path()).empty()) << option;
  }
}

// Each case must fail with status 2 and a message containing the given text. The cases are: no
// output option, both output options, an empty file name, no document selector, no company, and a
// bad layout.
TEST_P(BoxesCommandErrors, WrongArgumentsAreUsageErrors) {
  const std::string file = dir / "x";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"--company 1 --romaneio 1234", "give exactly one of --xlsx and --pdf"},
      {"--company 1 --romaneio 1234 --xlsx '" + file + "' --pdf '" + file + "'",
       "give exactly one of --xlsx and --pdf"},
      {"--company 1 --romaneio 1234 --xlsx ''", "--xlsx needs a file name"},
      {"--company 1 --xlsx '" + file + "'",
       "give exactly one of --romaneio, --nota-key and --nota"},
      {"--romaneio 1234 --xlsx '" + file + "'", "--company is required"},
      {"--company 1 --romaneio 1234 --pdf '" + file + "' --layout 203", "layout"},
  };
  for (const auto& c : cases) {
    const CliRun r = run(boxes(c.args));
    // Status 2 for usage errors is distinct from the status 1 that the failures above give.
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  // No case may create x, not even the cases that name it.
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, BoxesCommandErrors, testing::Values(test::TestEngine::Sqlite),
                         test::engineParamName);

}  // namespace
}  // namespace etq
