// Started with a standard descriptor closed, both programs put /dev/null in
// its place before anything else opens a file: a database connection never
// takes descriptor 1 or 2 and so never receives what the program says. A
// closed standard output takes nothing, and a command whose report cannot
// be written fails without its file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Engines.h"
#include "ExportTestUtil.h"
#include "RunCommand.h"
#include "TempDir.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// What the test cluster's server logged while `run` ran.
template <typename Run>
std::string serverLogDuring(Run&& run) {
  const char* dir = std::getenv("ETQ_PG_DIR");
  const std::string log = dir ? std::string(dir) + "/log" : "";
  const size_t before = test::readAll(log).size();
  run();
  const std::string after = test::readAll(log);
  return after.size() > before ? after.substr(before) : "";
}

class ClosedDescriptors : public testing::Test {
 protected:
  void SetUp() override {
    if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
    if (!std::getenv("ETQ_PG_DIR")) GTEST_SKIP() << "the test cluster's log is not known";
  }
  std::string document() const {
    return "--pg '" + test::sharedDemoLocation(test::TestEngine::Postgres) +
           "' --company 1 --romaneio 1234 ";
  }
  // The program with its standard error in a file, after `redirections`.
  test::CommandRun run(const std::string& program, const std::string& args,
                       const std::string& redirections) const {
    return test::runCommand("QT_QPA_PLATFORM=offscreen '" + program + "' " + args + " 2>'" +
                            m_dir / "errors" + "' " + redirections);
  }
  std::string errors() const { return test::readAll(m_dir / "errors"); }

  test::TempDir m_dir;
};

TEST_F(ClosedDescriptors, AClosedStandardOutputFailsTheFileAndNeverReachesTheServer) {
  const struct {
    const char* name;
    std::string args;  // the file's name follows
  } cases[] = {
      {"export.txt", "export " + document() + "--layout 203 --output "},
      {"boxes.pdf", "boxes " + document() + "--pdf "},
      {"boxes.xlsx", "boxes " + document() + "--xlsx "},
  };
  for (const auto& c : cases) {
    const std::string file = m_dir / c.name;
    test::CommandRun r;
    const std::string log = serverLogDuring([&] { r = run(ETIQUETAS_BIN, c.args + file, ">&-"); });
    EXPECT_EQ(r.status, 1) << c.name << ": " << errors();
    EXPECT_NE(errors().find(file + ": not written, because standard output cannot take its report"),
              std::string::npos)
        << errors();
    EXPECT_NE(errors().find("cannot write to standard output: Bad file descriptor"),
              std::string::npos)
        << errors();
    EXPECT_FALSE(fs::exists(file)) << c.name;
    EXPECT_EQ(log.find("invalid frontend message"), std::string::npos) << log;
  }
}

// Without standard input and error the export still writes its file, and
// a message goes nowhere rather than to the server.
TEST_F(ClosedDescriptors, MessagesWithStandardErrorClosedGoNowhere) {
  const std::string file = m_dir / "export.txt";
  test::CommandRun r;
  std::string log = serverLogDuring([&] {
    r = test::runCommand("'" ETIQUETAS_BIN "' export " + document() + "--layout 203 --output '" +
                         file + "' <&- 2>&-");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "Wrote 13 records to " + file + "\n");
  EXPECT_EQ(log.find("invalid frontend message"), std::string::npos) << log;

  // No boxes: the message would have gone to the server.
  log = serverLogDuring([&] {
    r = test::runCommand(
        "'" ETIQUETAS_BIN "' export --pg '" + test::sharedDemoLocation(test::TestEngine::Postgres) +
        "' --company 1 --romaneio 99999 --layout 203 --output '" + file + ".none' 2>&-");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(log.find("invalid frontend message"), std::string::npos) << log;

  // The host: its database is open when it says the module will not load.
  log = serverLogDuring([&] {
    r = test::runCommand("QT_QPA_PLATFORM=offscreen '" HOST_BIN "' --pg '" +
                         test::sharedDemoLocation(test::TestEngine::Postgres) +
                         "' --module /nonexistent/libetiquetas.so >&- 2>&-");
  });
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(log.find("invalid frontend message"), std::string::npos) << log;
}

}  // namespace
}  // namespace etq
