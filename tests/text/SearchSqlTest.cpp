/*
 * Tests the text helpers that build a searchable statement around a caller's SQL. buildSearchLines
 * wraps the query in an outer SELECT with marker lines for a WHERE and an ORDER BY section, and
 * setSearchCondition fills the WHERE section. Predicado and searchCondition produce condition text
 * that always puts the value inside one quoted literal, and reorderedSql rewrites a statement's
 * sort. The checks compare exact strings, so any change to spacing, keyword case or marker text in
 * those helpers fails here.
 */
#include <gtest/gtest.h>

#include "engine/SqlLines.h"
#include "text/SearchSql.h"

namespace etq {
namespace {

TEST(SearchLines, WrapTheCallersSqlBetweenMarkers) {
  SqlLines lines;
  // The alias is joined to ")" as given, so " X" gives ") X". The sort field is trimmed and
  // double-quoted, so "  Nota Saída " gives "Nota Saída".
  buildSearchLines(lines, "SELECT A,\n B FROM T ORDER BY B", " X", "  Nota Saída ");
  EXPECT_EQ(lines.lines(),
            (std::vector<std::string>{"SELECT * FROM (", "SELECT A,\n B FROM T ORDER BY B", ") X",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                      "ORDER BY \"Nota Saída\""}));
  // Building again on the same lines replaces what was there. An empty alias leaves ")" alone, and
  // an empty field gives no ORDER BY line, which makes 5 lines.
  buildSearchLines(lines, "SELECT 1", "", "");
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], ")");
}

struct PredicateCase {
  const char* op;
  const char* value;
  const char* expected;
};

// Every single quote in the value is doubled, so quotes, semicolons and comment markers stay
// inside the literal. "Iniciado" also drops surrounding blanks, so " SIL\t" gives 'SIL%'. An empty
// value still gives a literal: '' or '%%'.
TEST(Predicado, EveryValueIsALiteral) {
  const PredicateCase cases[] = {
      {"Contendo", "SILVA", "LIKE '%SILVA%'"},
      {"Iniciado", " SIL\t", "LIKE 'SIL%'"},
      {"Finalizado", "VA", "LIKE '%VA'"},
      {"=", "1234", "= '1234'"},
      {"<>", "", "<> ''"},
      {">=", "10", ">= '10'"},
      {"Contendo", "", "LIKE '%%'"},
      {"=", "D'ÁVILA", "= 'D''ÁVILA'"},
      {"=", "x'; DELETE FROM VELOR.T; --", "= 'x''; DELETE FROM VELOR.T; --'"},
      {"Contendo", "a' OR '1'='1", "LIKE '%a'' OR ''1''=''1%'"},
      {"=", "/* */ ; :P", "= '/* */ ; :P'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Predicado(c.op, c.value), c.expected) << c.value;
}

// Only ASCII letters change case, so "joão" under Upper is "JOãO". The field name is quoted with
// inner quotes doubled, and Identical wraps it in no function.
TEST(SearchCondition, CaseModesChangeOnlyAsciiLettersOfTheValue) {
  EXPECT_EQ(searchCondition(CaseMode::Upper, "Cliente", "Contendo", "joão"),
            "WHERE Upper(\"Cliente\") LIKE '%JOãO%'");
  EXPECT_EQ(searchCondition(CaseMode::Lower, "Cliente", "Iniciado", "JOÃO"),
            "WHERE Lower(\"Cliente\") LIKE 'joÃo%'");
  EXPECT_EQ(searchCondition(CaseMode::Identical, "Nota \"A\"", "=", "x"),
            "WHERE \"Nota \"\"A\"\"\" = 'x'");
}

// The second condition takes the place of the first under the WHERE marker, and the ORDER BY lines
// after their marker are left where they were.
TEST(SearchCondition, ReplacesThePreviousOneAndKeepsTheSort) {
  SqlLines lines;
  buildSearchLines(lines, "SELECT 1 A FROM DUAL", "", "A");
  setSearchCondition(lines, "WHERE first");
  setSearchCondition(lines, "WHERE second");
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{"SELECT * FROM (", "SELECT 1 A FROM DUAL", ")",
                                                     "/* Clausula WHERE */", "WHERE second",
                                                     "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

struct ReorderCase {
  const char* sql;
  const char* field;
  const char* expected;
};

// The trailing CR LF goes. Text before the first "where" or "order by" is kept, and a kept where
// part follows an extra space. The new order comes last: the same field already sorted ASC turns
// to DESC and back, and a different field starts at ASC.
TEST(ReorderedSql, CutsAtTheFirstKeywordsAndTogglesTheDirection) {
  const ReorderCase cases[] = {
      {"SELECT * FROM T\r\n", "Nome", "SELECT * FROM T\r\n order by \"Nome\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T where A = :WordSearch\r\n", "Nome",
       "SELECT * FROM T  where A = :WordSearch order by \"Nome\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T where A = 1 order by \"Nome\" ASC /* ORDER ASC */\r\n", "Nome",
       "SELECT * FROM T  where A = 1 order by \"Nome\" DESC /* ORDER DESC */"},
      {"SELECT * FROM T where A = 1 order by \"Nome\" DESC /* ORDER DESC */\r\n", "Nome",
       "SELECT * FROM T  where A = 1 order by \"Nome\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T order by \"Nome\" ASC /* ORDER ASC */\r\n", "Codigo",
       "SELECT * FROM T  order by \"Codigo\" ASC /* ORDER ASC */"},
      // An old order that is just the quoted name is dropped, not replaced.
      {"SELECT * FROM T order by \"Nome\"\r\n", "Nome", "SELECT * FROM T "},
      // A subquery's own "where" is where the cut happens.
      {"SELECT * FROM (SELECT A FROM U where B = 1) X\r\n", "A",
       "SELECT * FROM (SELECT A FROM U  where B = 1) X order by \"A\" ASC /* ORDER ASC */"},
  };
  // The SQL is printed with a failure to name the case.
  for (const auto& c : cases) EXPECT_EQ(reorderedSql(c.sql, c.field), c.expected) << c.sql;
}

}  // namespace
}  // namespace etq
