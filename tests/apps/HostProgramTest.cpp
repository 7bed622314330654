// etiquetas-host as a user runs it: wrong arguments are a usage error at
// once, before it opens a database or loads the module; what it was asked
// to do and did not is a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoFixture.h"
#include "RunCommand.h"
#include "TempDir.h"

namespace {

using HostRun = etq::test::CommandRun;

// Standard error is caught, and standard output too unless `stdoutTo`
// sends it elsewhere. The timeout turns a hang into a failure.
HostRun runHost(const std::string& args, const std::string& stdoutTo = {}) {
  const std::string cmd = "QT_QPA_PLATFORM=offscreen timeout 20 '" HOST_BIN "' " + args + " 2>&1" +
                          (stdoutTo.empty() ? "" : " >'" + stdoutTo + "'");
  return etq::test::runCommand(cmd);
}

TEST(HostProgram, WrongValuesAreUsageErrors) {
  // A folder that does not exist: had the arguments passed, the exit
  // status would say the database would not open (5).
  const std::string db = "--db /nonexistent/etiquetas-db ";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {db + "--exit-after -1", "--exit-after -1 is out of range: give a number from 0 to 86400"},
      {db + "--exit-after 3000000", "--exit-after 3000000 is out of range"},
      {db + "--exit-after 1e300", "--exit-after 1e300 is out of range"},
      {db + "--exit-after 12345678901234567890", "is out of range"},
      {db + "--exit-after abc", "--exit-after needs a number from 0 to 86400, not \"abc\""},
      {db + "--company -1", "--company -1 is out of range"},
      {db + "--company 12345678901234567890", "is out of range"},
      {db + "--language 0", "--language 0 is out of range: give a whole number from 1 to 3"},
      {db + "--language x", "--language needs a whole number from 1 to 3"},
      {db + "--pg 'host=/nonexistent'", "give either --db DIR or --pg CONNINFO, not both"},
  };
  for (const auto& c : cases) {
    const HostRun r = runHost(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  // The range is right where it ends: these pass to the database step.
  for (const char* fine : {"--exit-after 0", "--exit-after 86400", "--exit-after 0.25"})
    EXPECT_EQ(runHost(db + fine).status, 5) << fine;
}

TEST(HostProgram, AnUnwritableStandardOutputIsAFailure) {
  const HostRun r = runHost("--help", "/dev/full");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write to standard output: No space left on device"),
            std::string::npos)
      << r.output;
}

TEST(HostProgram, APictureThatIsNotSavedIsAFailure) {
  const auto db = etq::test::DemoFixture::privateCopy();
  const etq::test::TempDir dir;
  const std::string base = "--db '" + db->str() + "' --modeless ";
  const struct {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"--exit-after 2 --screenshot '" + (dir / "window.png") + "'", 0, ""},
      {"--exit-after 1 --screenshot '" + (dir / "due-together.png") + "'", 0, ""},
      {"--exit-after 2 --screenshot /nonexistent/window.png", 1,
       "cannot save /nonexistent/window.png"},
      {"--exit-after 0.2 --screenshot '" + (dir / "early.png") + "'", 1,
       "the windows closed before"},
  };
  for (const auto& c : cases) {
    const HostRun r = runHost(base + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  EXPECT_TRUE(std::filesystem::file_size(dir / "window.png") > 0);
  EXPECT_TRUE(std::filesystem::file_size(dir / "due-together.png") > 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
}

}  // namespace
