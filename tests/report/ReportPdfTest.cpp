/*
 * Checks, on each test engine, how a report over the inconsistency query is laid out into PDF
 * pages and how those pages read back. The fixture configures a fresh database, fixes the clock
 * and inserts 72 rows in one transaction: 70 short ones, row 5 with a description that wraps, row
 * 71 with 100 lines and row 72 as a marker for the end. Each test builds the report with
 * test::inconsistencyReport over m_rows. It then either writes the report to a PDF and reads its
 * text back, or drives ReportGenerator directly. The cases cover page count and size, the header
 * and footer text on each page, a row that grows for wrapped text, a description that crosses a
 * page break, generation that stops before the query is read out and later restarts, and the two
 * no-rows behaviours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "Engines.h"
#include "InconsistencyReport.h"
#include "PdfReadBack.h"
#include "TempDir.h"
#include "base/DateTime.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "report/DisplayList.h"
#include "report/PdfOutput.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

using test::TestEngine;

// The day count of 5 March 2024 at 10:30. SetUp installs it as the clock, so the "Emissão" date
// always prints as 05/03/2024 whatever day the test runs.
double fixedClock() { return toDayCount(CivilTime{2024, 3, 5, 10, 30, 0}); }

// Ordered by data. Each row's date is 1 January 2024 plus its row number, so rows come back in
// insert order.
const char* kInconsistencies =
    "select i.*,\n"
    "       substr(i.descricao_erro, 1, 250) descricao\n"
    "  from velor_fis.inconsistencia_contabilizacao i\n"
    "order by i.data,\n"
    "         i.especie";

// Rows 1..70 get the plain "Sem contrapartida N" text, except the wrapped row.
constexpr int kShortRows = 70;
constexpr int kWrappedRow = 5;
// With 70 short rows, the long row is 71 and the last row is 72.
constexpr int kLongRow = kShortRows + 1;
constexpr int kLastRow = kShortRows + 2;
// Number of lines in the long description, checked one by one across the page break.
constexpr int kLongLines = 100;

// Long enough to wrap over several lines. It ends in ANTESDOFIM so the test can find the line
// where the wrapped text stops.
QString wrappedDescription() {
  return QStringLiteral(
      "Conta contábil sem contrapartida: o lançamento de fornecedores do período fechado "
      "não tem centro de custo, não tem histórico padrão e foi gravado depois do "
      "encerramento do mês, por isso precisa ser revisto pelo setor fiscal ANTESDOFIM");
}

// One hundred lines joined by newlines, so this single description is taller than a page.
QString longDescription() {
  QStringList lines;
  for (int i = 1; i <= kLongLines; ++i)
    lines << QStringLiteral("Linha %1 da nota").arg(i, 3, 10, QLatin1Char('0'));
  return lines.join(u'\n');
}

// Engines of the suite: the inconsistency table of a fresh database, filled
// with short rows, one that wraps to several lines, one longer than a page
// and a last one.
class ReportFromQuery : public testing::TestWithParam<TestEngine> {
 protected:
  // The constructor body runs after every member is built, so m_db already exists when the fresh
  // database configures it.
  ReportFromQuery() : m_fresh(GetParam()) { m_fresh.configure(m_db); }

  void SetUp() override {
    setClockSource(fixedClock);
    Query insert(m_db);
    insert.setSql(
        "INSERT INTO VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO "
        "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)");
    // All 72 inserts run inside one atomically() call on the connection.
    atomically(m_db.connection(), [&] { insertRows(insert); });
    m_rows.setSql(kInconsistencies);
  }

  void insertRows(Query& insert) {
    for (int row = 1; row <= kLastRow; ++row) {
      insert.paramByName("EMPRESA").setFloat(1);
      // Row 1 gets 02/01/2024 and CHAVE 5001, which is exactly what the first-row pattern on page
      // 1 expects.
      insert.paramByName("DATA").setDateTime(toDayCount(CivilTime{2024, 1, 1}) + row);
      insert.paramByName("CHAVE").setFloat(5000 + row);
      insert.paramByName("ESPECIE").setText("NFE");
      insert.paramByName("DOCUMENTO").setText("DOC" + std::to_string(row));
      QString text = QStringLiteral("Sem contrapartida %1").arg(row);
      // The later assignments override the plain text for the three special rows.
      if (row == kWrappedRow) text = wrappedDescription();
      if (row == kLongRow) text = longDescription();
      if (row == kLastRow) text = QStringLiteral("ÚLTIMA linha do relatório");
      insert.paramByName("DESCRICAO").setText(text.toStdString());
      insert.execSql();
    }
  }
  // Clears the fixed clock so it does not carry into other tests.
  void TearDown() override { setClockSource(nullptr); }

  // Each call generates the report afresh and writes it to the same relatorio.pdf, replacing any
  // earlier file.
  std::string writeReport(Report& report) {
    const std::string path = m_dir / "relatorio.pdf";
    writePdf(*generateReport(report), QString::fromStdString(path), report.documentName);
    return path;
  }

  test::TempDir m_dir;
  test::FreshDatabase m_fresh;
  Database m_db{"REPORT_QUERY_DB"};
  Query m_rows{m_db};
};

// Returns the index of the first line that contains text, or -1 when no line does.
int lineIndexOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST_P(ReportFromQuery, ThreePagesReadBackFromThePdf) {
  Report report =
      test::inconsistencyReport(m_rows, "FRIGORIFICO TESTE LTDA", "05/03/2024 a 05/03/2024");
  const std::string pdf = writeReport(report);

  // Asserted rather than expected, so that the reads of pages 1 to 3 below always have pages to
  // read.
  ASSERT_EQ(test::pdfPageCount(pdf), 3);
  const QSizeF sheet = test::pdfPageSizeMm(pdf);
  EXPECT_NEAR(sheet.width(), 210.079, 0.2);
  EXPECT_NEAR(sheet.height(), 296.863, 0.2);

  std::vector<std::string> pages;
  for (int p = 1; p <= 3; ++p) pages.push_back(test::pdfPageText(pdf, p));
  for (int p = 1; p <= 3; ++p) {
    const std::string& text = pages[static_cast<size_t>(p) - 1];
    SCOPED_TRACE("page " + std::to_string(p) + ":\n" + text);
    EXPECT_NE(text.find("Relação Inconsistências Contabilização"), std::string::npos);
    EXPECT_NE(text.find("FRIGORIFICO TESTE LTDA"), std::string::npos);
    EXPECT_NE(text.find("05/03/2024 a 05/03/2024"), std::string::npos);
    EXPECT_NE(text.find("Espécie"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("Emissão:\\s+05/03/2024")));
    // multiline lets $ match at the end of a line, so "Pag.:" followed by the page number must end
    // a line.
    EXPECT_TRUE(std::regex_search(
        text, std::regex("Pag\\.:\\s+" + std::to_string(p) + "\\s*$", std::regex::multiline)));
  }
  // Empresa 1, the first date, CHAVE 5001, the species, DOC1 and the description, all in order on
  // one line.
  EXPECT_TRUE(std::regex_search(
      pages[0], std::regex("1\\s+02/01/2024\\s+5001\\s+NFE\\s+DOC1\\s+Sem contrapartida 1")));
  EXPECT_NE(pages[2].find("ÚLTIMA linha do relatório"), std::string::npos);
}

// The wrapped description takes several lines and the next row starts
// below its last one.
TEST_P(ReportFromQuery, ADescriptionThatWrapsGrowsItsRow) {
  Report report = test::inconsistencyReport(m_rows, "X", "Y");
  const std::vector<std::string> lines = test::linesOf(test::pdfPageText(writeReport(report), 1));
  // 5005 is the CHAVE of the wrapped row 5, and 5006 is the CHAVE of the row after it.
  const int first = lineIndexOf(lines, "5005");
  const int last = lineIndexOf(lines, "ANTESDOFIM");
  const int next = lineIndexOf(lines, "5006");
  ASSERT_GE(first, 0);
  EXPECT_NE(lines[static_cast<size_t>(first)].find("Conta contábil"), std::string::npos);
  // The wrapped text spans at least three lines, and the next row starts on the line just below
  // its last one.
  EXPECT_GE(last - first, 2);
  EXPECT_EQ(next, last + 1);
  // No line inside the wrapped row holds "500", so no other row's key was printed in the middle of
  // it.
  for (int i = first + 1; i <= last; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)].find("500"), std::string::npos)
        << lines[static_cast<size_t>(i)];
}

// A description longer than a page begins on page 2 and goes on at the top
// of page 3: every line once, in order.
TEST_P(ReportFromQuery, ADescriptionLongerThanAPageGoesOnOverTheNextPage) {
  Report report = test::inconsistencyReport(m_rows, "X", "Y");
  const std::string pdf = writeReport(report);
  // Each pair is a page number and a line number, collected in reading order across all pages.
  std::vector<std::pair<int, int>> seen;  // page, line number
  for (int p = 1; p <= test::pdfPageCount(pdf); ++p) {
    const std::string text = test::pdfPageText(pdf, p);
    const std::regex marker("Linha (\\d{3}) da nota");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker);
         it != std::sregex_iterator(); ++it)
      seen.emplace_back(p, std::stoi((*it)[1]));
  }
  ASSERT_EQ(static_cast<int>(seen.size()), kLongLines);
  // The i-th marker seen must be line i+1. This proves no line is lost or printed twice at the
  // page break.
  for (int i = 0; i < kLongLines; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)].second, i + 1);
  EXPECT_EQ(seen.front().first, 2);
  EXPECT_EQ(seen.back().first, 3);
  // Page 3 starts with the rest of it, under the header.
  const std::vector<std::string> page3 = test::linesOf(test::pdfPageText(pdf, 3));
  // The first continued line on page 3 must come below the column titles, with only blanks or form
  // feeds in between.
  const int firstOnPage3 = lineIndexOf(page3, "da nota");
  const int titles = lineIndexOf(page3, "Documento");
  EXPECT_GT(firstOnPage3, titles);
  for (int i = titles + 1; i < firstOnPage3; ++i)
    EXPECT_EQ(page3[static_cast<size_t>(i)].find_first_not_of(" \f"), std::string::npos);
}

// The first page is complete while most rows are still unread, and a
// second generation reads the query again from its first row.
TEST_P(ReportFromQuery, TheFirstPageComesBeforeTheLastRowIsRead) {
  // A unidirectional query cannot be rewound. The second generator below must therefore run the
  // query again to get its rows.
  m_rows.setUniDirectional(true);
  Report report = test::inconsistencyReport(m_rows, "X", "Y");
  ReportGenerator first(report);
  // After the first page is complete, generation has stopped: it is not finished and the query is
  // not at its end.
  first.generateUntil(1);
  EXPECT_GE(first.completePages(), 1);
  EXPECT_FALSE(first.finished());
  EXPECT_FALSE(m_rows.eof());
  first.generateAll();
  ASSERT_EQ(first.pages().pageCount(), 3);

  // A second generator over the same report must give the same text on every page as the first one
  // did.
  ReportGenerator second(report);
  second.generateAll();
  ASSERT_EQ(second.pages().pageCount(), 3);
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(test::joinedText(first.pages(), p), test::joinedText(second.pages(), p));
}

TEST_P(ReportFromQuery, WithoutRowsTheReportPrintsWhatItsDefinitionSays) {
  // Matches no row, because every inserted CHAVE lies between 5001 and 5072.
  m_rows.setSql("select * from velor_fis.inconsistencia_contabilizacao where chave < 0");
  Report report = test::inconsistencyReport(m_rows, "EMPRESA", "Y");
  // Gives the detail band visible text, so each mode below shows whether the detail band was
  // printed.
  report.detail.front().addLabel("SEM DADOS", 0, 0, 50, ReportFont{});

  // BlankPage prints one page with the header data but without the detail band.
  report.whenNoRows = WhenNoRows::BlankPage;
  auto blank = generateReport(report);
  ASSERT_EQ(blank->pageCount(), 1);
  EXPECT_TRUE(test::joinedText(*blank, 0).contains("EMPRESA"));
  EXPECT_FALSE(test::joinedText(*blank, 0).contains("SEM DADOS"));

  // DetailOnce prints the detail band a single time even though there is no row.
  report.whenNoRows = WhenNoRows::DetailOnce;
  auto once = generateReport(report);
  ASSERT_EQ(once->pageCount(), 1);
  EXPECT_TRUE(test::joinedText(*once, 0).contains("SEM DADOS"));
}

// One instance per engine from test::testEngines, each named by test::engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ReportFromQuery, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
