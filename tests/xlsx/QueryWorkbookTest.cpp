// A query's rows to a workbook by its fields' kinds, read back with a real
// reader, on both engines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "CapturedStderr.h"
#include "Engines.h"
#include "SampleBoxes.h"
#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "base/FileError.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "xlsx/CellText.h"
#include "xlsx/QueryWorkbook.h"

namespace etq {
namespace {

namespace fs = std::filesystem;
using test::Cell;
using test::TestEngine;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class QueryWorkbook : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    test::writeSampleBoxes(m_db);
    m_query.setSql(test::sampleBoxesSql());
  }

  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"XLSX_TEST"};
  Query m_query{m_db};
  test::TempDir m_dir;
};

TEST_P(QueryWorkbook, WritesEachFieldByItsKindUnderTheLabels) {
  const std::string path = m_dir / "boxes.xlsx";
  EXPECT_EQ(writeQueryWorkbook(m_query, test::sampleBoxFields(), path), 3);

  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Relatório");
  EXPECT_EQ(sheets[1].name, "Sheet2");
  EXPECT_TRUE(sheets[1].rows.empty());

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
  EXPECT_TRUE(m_query.eof()) << "the query is left at its end";
}

// A sheet holds a fixed number of rows: the records past it go on in the
// next report sheet under the titles again, before the empty sheets; a
// sheet that is exactly full has no follower.
TEST_P(QueryWorkbook, RecordsASheetCannotHoldGoOnInTheNextOne) {
  const struct {
    uint32_t rowsPerSheet;
    std::vector<std::string> names;
    std::vector<size_t> records;
  } cases[] = {
      {2, {"Relatório", "Relatório (2)", "Relatório (3)", "Sheet4"}, {1, 1, 1, 0}},
      {3, {"Relatório", "Relatório (2)", "Sheet3"}, {2, 1, 0}},
      {4, {"Relatório", "Sheet2"}, {3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowsPerSheet);
    const std::string path = m_dir / "boxes.xlsx";
    QueryWorkbookOptions options;
    options.rowsPerSheet = c.rowsPerSheet;
    EXPECT_EQ(writeQueryWorkbook(m_query, test::sampleBoxFields(), path, options), 3);
    const auto sheets = test::readWorkbook(path);
    ASSERT_EQ(sheets.size(), c.names.size());
    std::vector<std::string> boxes;
    for (size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ(sheets[i].name, c.names[i]);
      if (c.records[i] == 0) {
        EXPECT_TRUE(sheets[i].rows.empty()) << sheets[i].name;
        continue;
      }
      ASSERT_EQ(sheets[i].rows.size(), c.records[i] + 1) << sheets[i].name;
      EXPECT_EQ(sheets[i].rows[0][0], Cell::str("Etiqueta")) << sheets[i].name;
      EXPECT_EQ(sheets[i].widths, sheets[0].widths) << sheets[i].name;
      for (size_t r = 1; r < sheets[i].rows.size(); ++r) boxes.push_back(sheets[i].rows[r][0].text);
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"0000000001", "0000000002", "31"}));
  }
}

TEST_P(QueryWorkbook, UndeclaredFieldsGoByTheirValues) {
  const std::string path = m_dir / "boxes.xlsx";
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

// A text column as each engine returns it: bytes that are not UTF-8 (the
// embedded engine keeps whatever it is given), characters XML forbids,
// text that reads as the format's escape.
TEST_P(QueryWorkbook, ATextOfAnyCharactersReadsBackAsStored) {
  const std::string r = "\xEF\xBF\xBD";
  const std::string legal =
      "A\x01"
      "B\r\n_x0041_ \xEF\xBF\xBE\xEF\xBF\xBF\x1F";
  std::string stored = legal, shown = legal;
  if (GetParam() == TestEngine::Sqlite) {
    stored += std::string("\xFF\xFE\0C", 4);
    shown += r + r + std::string("\0C", 2);
  }
  Query update(m_db);
  update.setSql("UPDATE VELOR_VEN.PRODUTO SET DESCRICAO = :D WHERE SEQUENCIAL_PRODUTO = 1");
  update.paramByName("D").setText(stored);
  update.execSql();

  const std::string path = m_dir / "boxes.xlsx";
  EXPECT_EQ(writeQueryWorkbook(m_query, test::sampleBoxFields(), path), 3);
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  for (size_t row : {1u, 3u}) {
    ASSERT_EQ(rows[row][2].type, Cell::Type::Text) << row;
    EXPECT_EQ(test::shownText(rows[row][2].text), shown) << row;
  }
  EXPECT_EQ(rows[2][2], Cell::str("PICANHA BOVINA"));
}

TEST_P(QueryWorkbook, AnEmptyQueryGivesTheHeaderRowOnly) {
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
  options.emptySheets = 3;
  writeQueryWorkbook(m_query, {}, path, options);
  std::vector<std::string> names;
  for (const auto& s : test::readWorkbook(path)) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3", "Sheet4"}));
}

TEST_P(QueryWorkbook, StartsFromTheFirstRecordWhereverTheQueryIs) {
  const std::string path = m_dir / "boxes.xlsx";
  m_query.open();
  m_query.last();
  EXPECT_EQ(writeQueryWorkbook(m_query, {}, path), 3);
  // A unidirectional query that was read to its end is run again.
  Query streaming(m_db);
  streaming.setSql(test::sampleBoxesSql());
  streaming.setUniDirectional(true);
  streaming.open();
  while (!streaming.eof()) streaming.next();
  EXPECT_EQ(writeQueryWorkbook(streaming, {}, path), 3);
  EXPECT_EQ(test::readWorkbook(path).at(0).rows.size(), 4u);
}

// A text that a number or date field cannot read goes in as that text, as
// a printed report shows it, instead of failing the whole file; a text that
// reads as a number stays a number.
TEST_P(QueryWorkbook, ATextANumberOrDateFieldCannotReadIsWrittenAsText) {
  auto fields = test::sampleBoxFields();
  fields[0].kind = FieldKind::DateTime;   // box numbers
  fields[1].kind = FieldKind::Integer32;  // codes: "000123", "10050"
  fields[2].kind = FieldKind::Float;      // descriptions
  const std::string path = m_dir / "boxes.xlsx";
  EXPECT_EQ(writeQueryWorkbook(m_query, fields, path), 3);
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1],
            (std::vector<Cell>{Cell::str("0000000001"), Cell::num(123), Cell::str("Açúcar cristal"),
                               Cell::num(3), Cell::num(12.5), Cell::date("2024-03-12 00:00:00"),
                               Cell::date("2024-04-11 10:30:00")}));
  EXPECT_EQ(rows[2][1], Cell::num(10050));
  EXPECT_EQ(rows[2][2], Cell::str("PICANHA BOVINA"));
}

TEST_P(QueryWorkbook, AFailureLeavesTheEarlierFileAndNothingElse) {
  const std::string path = m_dir / "boxes.xlsx";
  { std::ofstream(path) << "earlier"; }
  // A text longer than a cell holds: the write fails on the first row,
  // after the header went to the library.
  Query tooLong(m_db);
  tooLong.setSql("SELECT :T AS T");
  tooLong.paramByName("T").setText(std::string(kCellTextLimit + 1, 'a'));
  std::vector<SheetField> fields = {{"T", {}, FieldKind::Other, {}}};
  EXPECT_THROW(writeQueryWorkbook(tooLong, fields, path), Error);
  EXPECT_EQ(slurp(path), "earlier");
  EXPECT_TRUE(test::hiddenFiles(m_dir.str()).empty());

  // A field the query does not have.
  fields = {{"NO_SUCH_FIELD", {}, FieldKind::Other, {}}};
  EXPECT_THROW(writeQueryWorkbook(m_query, fields, path), Error);
  EXPECT_EQ(slurp(path), "earlier");
  EXPECT_TRUE(test::hiddenFiles(m_dir.str()).empty());

  // A folder that does not exist.
  const std::string nowhere = m_dir / "missing/boxes.xlsx";
  EXPECT_THROW(writeQueryWorkbook(m_query, {}, nowhere), IoError);
  EXPECT_FALSE(fs::exists(nowhere));
}

// Numbers as the window's grid shows them, blank where it shows no value,
// in columns as wide as their widest title or value.
TEST_P(QueryWorkbook, NumbersShowAsTheGridShowsThemInColumnsThatFitThem) {
  auto fields = test::sampleBoxFields();
  fields[4].displayFormat = "###,###,###,##0.000";
  fields[4].blankWhenNull = true;
  const std::string path = m_dir / "boxes.xlsx";
  writeQueryWorkbook(m_query, fields, path);
  const auto sheet = test::readWorkbook(path).at(0);

  ASSERT_EQ(sheet.rows.size(), 4u);
  EXPECT_EQ(sheet.rows[1][4], Cell::num(12.5));
  EXPECT_EQ(sheet.formats[1][4], "#,##0.000");
  EXPECT_EQ(sheet.rows[3][4], Cell::num(1234.567));
  EXPECT_EQ(sheet.formats[3][4], "#,##0.000");
  EXPECT_EQ(sheet.rows[2][4], Cell::empty()) << "no weight, no zero";
  EXPECT_EQ(sheet.rows[2][3], Cell::num(0)) << "a field without blankWhenNull keeps the zero";
  EXPECT_EQ(sheet.formats[1][3], "");
  EXPECT_EQ(sheet.formats[1][0], "") << "text";

  // The widest text of each column and two characters of room: the box
  // number, the description, "1,234.567", a date and time.
  const std::map<std::string, double> widest = {{"A", 10}, {"B", 6},  {"C", 14}, {"D", 5},
                                                {"E", 9},  {"F", 10}, {"G", 19}};
  ASSERT_EQ(sheet.widths.size(), widest.size());
  for (const auto& [column, chars] : widest) {
    ASSERT_TRUE(sheet.widths.count(column)) << column;
    EXPECT_NEAR(sheet.widths.at(column), chars + 2, 0.75) << column;
  }
}

TEST_P(QueryWorkbook, AFileFailureNamesTheFileAndItsCause) {
  const struct {
    std::string path;
    FileAction action;
    int err;
  } cases[] = {
      {m_dir / "missing/boxes.xlsx", FileAction::Create, ENOENT},
      {"/dev/full", FileAction::Write, ENOSPC},
  };
  // Told by the exception alone: the library prints nothing of its own.
  test::CapturedStderr captured;
  for (const auto& c : cases) {
    try {
      writeQueryWorkbook(m_query, test::sampleBoxFields(), c.path);
      ADD_FAILURE() << c.path << " was written";
    } catch (const FileError& e) {
      EXPECT_EQ(e.action(), c.action) << e.what();
      EXPECT_EQ(e.path(), c.path) << e.what();
      EXPECT_EQ(e.error(), c.err) << e.what();
    }
  }
  EXPECT_EQ(captured.text(), "");
  EXPECT_TRUE(test::fileNames(m_dir.path()).empty());
}

// A full disk shows when the library assembles the file beside the target:
// the failure names the target, not the staging file, and the library's
// own "[ERROR][packager.c...]" lines, which name that file, stay off
// standard error.
TEST(QueryWorkbookFullDisk, TheFailureNamesTheTargetAndTheLibraryPrintsNothing) {
  test::FreshDatabase fresh(TestEngine::Sqlite);
  Database db("XLSX_FULL_DISK");
  fresh.configure(db);
  test::writeSampleBoxes(db);
  test::TempDir dir, logs;
  const std::string path = dir / "boxes.xlsx";
  const std::string errors = logs / "stderr.txt";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log < 0 || dup2(log, STDERR_FILENO) < 0) _exit(4);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{2048, 2048};
    setrlimit(RLIMIT_FSIZE, &limit);
    Query query(db);
    query.setSql(test::sampleBoxesSql());
    int code = 1;
    try {
      writeQueryWorkbook(query, test::sampleBoxFields(), path);
    } catch (const FileError& e) {
      code = e.path() == path && e.action() == FileAction::Write && e.error() == EFBIG ? 0 : 3;
      if (code) std::printf("%s (%d)\n", e.what(), e.error());
    } catch (const std::exception& e) {
      std::printf("%s\n", e.what());
      code = 2;
    }
    std::fflush(stdout);
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
  EXPECT_EQ(slurp(errors), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryWorkbook, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
