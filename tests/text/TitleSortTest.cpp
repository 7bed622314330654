/*
 * Parameterized tests for sortLinesByField, which sets a statement's sort when a column title is
 * clicked. Each SortCase gives the lines before, the field and the exact lines expected after. The
 * cases show that the marker lines are appended when missing and that everything after the last
 * ORDER BY marker is replaced. They also show that the field is quoted with inner quotes doubled,
 * and that repeating a field gives the same ORDER BY rather than a toggled one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SqlLines.h"
#include "text/TitleSort.h"

namespace etq {
namespace {

using Lines = std::vector<std::string>;

// W and B are the marker lines the sort looks for, and appends when they are absent.
const std::string W = "/* Clausula WHERE */";
const std::string B = "/* Clausula ORDER BY */";

struct SortCase {
  const char* name;
  Lines before;
  const char* field;
  Lines after;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortLines : public ::testing::TestWithParam<SortCase> {};

// The lines are added one by one, the same way a statement is held before sorting.
TEST_P(SortLines, ReplacesTheOrderClause) {
  const SortCase& c = GetParam();
  SqlLines lines;
  for (const auto& l : c.before) lines.add(l);
  sortLinesByField(lines, c.field);
  EXPECT_EQ(lines.lines(), c.after);
}

// In the two-marker case, the last line containing the ORDER BY marker is the cut, even when
// indented or followed by text. That line is rewritten bare, and everything after it, "--
// trailing" included, is dropped. The lambda turns each name into the test's suffix, so names must
// be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    TitleClick, SortLines,
    ::testing::Values(
        SortCase{"FirstClickAppendsBothMarkers",
                 {"SELECT *", "FROM T"},
                 "NOME",
                 {"SELECT *", "FROM T", W, B, "ORDER BY \"NOME\""}},
        SortCase{"SecondClickReplacesOnlyTheOrderSection",
                 {"SELECT *", "FROM T", W, B, "ORDER BY \"NOME\""},
                 "ID",
                 {"SELECT *", "FROM T", W, B, "ORDER BY \"ID\""}},
        SortCase{"SameTitleAgainSortsTheSameWay",
                 {"SELECT *", "FROM T", W, B, "ORDER BY \"ID\""},
                 "ID",
                 {"SELECT *", "FROM T", W, B, "ORDER BY \"ID\""}},
        SortCase{"TwoMarkersReplaceFromTheLastOne",
                 {"SELECT * FROM (", "SELECT * FROM T", B, "ORDER BY A", ")", W, "WHERE X = 1",
                  "  " + B + " old", "ORDER BY B", "-- trailing"},
                 "ID",
                 {"SELECT * FROM (", "SELECT * FROM T", B, "ORDER BY A", ")", W, "WHERE X = 1", B,
                  "ORDER BY \"ID\""}},
        SortCase{"FilterSectionOfTheSearchShapeStays",
                 {"SELECT * FROM (", "SELECT 1 A FROM DUAL", ")", W, "WHERE \"A\" = '1'", B},
                 "A",
                 {"SELECT * FROM (", "SELECT 1 A FROM DUAL", ")", W, "WHERE \"A\" = '1'", B,
                  "ORDER BY \"A\""}},
        SortCase{"QuotesInTheNameAreDoubled",
                 {"SELECT 1"},
                 "Nota \"X\"",
                 {"SELECT 1", W, B, "ORDER BY \"Nota \"\"X\"\"\""}},
        SortCase{"EmptyStatementGainsTheClauseOnly", {}, "ID", {W, B, "ORDER BY \"ID\""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace etq
