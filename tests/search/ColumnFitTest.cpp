/*
 * Checks fitColumnWidths, which turns each column's title width, content width and text flag into
 * widths for a grid of a given width. A table of cases covers spare room, an exact fit, shrinking
 * and the title floor. A second test checks, for several widths, that shrunk columns sum exactly
 * to the width and stay between the title width and the larger of title and content.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "search/ColumnFit.h"

namespace etq {
namespace {

// A case holds a message, the column needs, the available width and the expected widths.
struct FitCase {
  const char* what;
  std::vector<ColumnNeed> needs;
  int available;
  std::vector<int> widths;
};

TEST(ColumnFit, WidthsFillTheGridAndKeepTitlesWhole) {
  // In the first case the columns take 40, 100, 60 and 50 (the larger of title and content), which
  // is 250 of 360. The 110 left over goes to the two text columns in a 100:50 ratio, 73 and 37,
  // giving 173 and 87.
  const FitCase cases[] = {
      {"room left goes to the text columns, by their widths",
       {{40, 30, false}, {50, 100, true}, {60, 40, false}, {30, 50, true}},
       360,
       {40, 173, 60, 87}},
      {"without a text column the last one takes it", {{40, 30}, {60, 90}}, 200, {40, 160}},
      {"an exact fit is kept", {{40, 30}, {50, 100, true}}, 140, {40, 100}},
      {"too wide: the widest column gives up room first",
       {{30, 20}, {40, 300, true}, {50, 60}},
       300,
       {30, 210, 60}},
      {"too wide: the wide ones share the cut down to an equal share",
       {{30, 200, true}, {30, 240, true}, {30, 20}},
       250,
       {110, 110, 30}},
      {"never narrower than its title, even when that overflows",
       {{120, 10}, {130, 500, true}},
       200,
       {120, 130}},
      {"no columns", {}, 300, {}},
  };
  for (const FitCase& c : cases) {
    const std::vector<int> widths = fitColumnWidths(c.needs, c.available);
    // The case message names the failing case.
    EXPECT_EQ(widths, c.widths) << c.what;
  }
}

// Every available width here is below the needs' total, so the columns must shrink.
TEST(ColumnFit, ShrunkColumnsAddUpToTheWidthExactly) {
  const std::vector<ColumnNeed> needs = {{10, 97, true}, {10, 203, true}, {10, 151}, {10, 44}};
  for (int available : {101, 173, 250, 331, 494}) {
    const std::vector<int> widths = fitColumnWidths(needs, available);
    // The widths must sum exactly to the available width, with no room lost to rounding.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), available) << available;
    for (size_t i = 0; i < needs.size(); ++i) {
      EXPECT_GE(widths[i], needs[i].title);
      EXPECT_LE(widths[i], std::max(needs[i].title, needs[i].content)) << available;
    }
  }
}

}  // namespace
}  // namespace etq
