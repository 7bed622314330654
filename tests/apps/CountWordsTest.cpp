// What the command line says it wrote reads as English: one box, one page,
// one record.
#include <gtest/gtest.h>

#include <string>

#include "Engines.h"
#include "RunCommand.h"
#include "TempDir.h"

namespace etq {
namespace {

// Runs once per engine, against that engine's shared demo database.
class CountWords : public testing::TestWithParam<test::TestEngine> {
 protected:
  // Returns the quoted database option for the engine, as in --db '<folder>' or --pg '<conninfo>'.
  std::string database() const {
    const std::string where = test::sharedDemoLocation(GetParam());
    return (GetParam() == test::TestEngine::Sqlite ? "--db '" : "--pg '") + where + "'";
  }
  test::TempDir dir;
};

TEST_P(CountWords, OneOfAThingIsSingular) {
  // Manifest 1236 lists one box, on one page.
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      {"boxes " + database() + " --company 1 --romaneio 1236 --xlsx '" + dir / "one.xlsx" + "'",
       "Wrote 1 box to "},
      {"boxes " + database() + " --company 1 --romaneio 1236 --pdf '" + dir / "one.pdf" + "'",
       "Wrote 1 page to "},
      {"export " + database() + " --company 1 --romaneio 1236 --layout 127 --output '" +
           dir / "one.txt" + "'",
       "Wrote 1 record to "},
      {"layout-doc --layout 203 --output '" + dir / "doc.pdf" + "'", "Wrote 1 page to "},
      {"boxes " + database() + " --company 1 --romaneio 1234 --xlsx '" + dir / "many.xlsx" + "'",
       "Wrote 13 boxes to "},
  };
  for (const auto& c : cases) {
    // Labels every failure with the command that caused it.
    SCOPED_TRACE(c.args);
    const test::CommandRun r =
        test::runCommand("timeout 120 '" ETIQUETAS_BIN "' " + c.args + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, CountWords, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
