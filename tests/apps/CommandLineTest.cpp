// The programs follow the shell's conventions: --version, --help after any
// command, usage errors on standard error with status 2, "--opt=value".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "DemoFixture.h"
#include "RunCommand.h"
#include "TempDir.h"

namespace etq {
namespace {

// Keeps the status and the two streams apart, so a test can require a message on one stream and
// nothing on the other.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Runs a program with standard output and standard error apart.
ProgramRun runProgram(const std::string& program, const std::string& args) {
  // Standard error is sent into a file in this folder and read back after the run. The folder is
  // removed when it leaves scope on return.
  const test::TempDir dir;
  const std::string errors = dir / "stderr.txt";
  const test::CommandRun r = test::runCommand("'" + program + "' " + args + " 2>'" + errors + "'");
  std::ifstream in(errors);
  std::stringstream err;
  err << in.rdbuf();
  return {r.status, r.output, err.str()};
}

ProgramRun etiquetas(const std::string& args) { return runProgram(ETIQUETAS_BIN, args); }

// The commands the program's usage lists.
std::vector<std::string> listedCommands() {
  // Parses the general help. Entries sit between a "commands:" line and the next blank line, and
  // each is indented two spaces. The name runs to the next space, so "  boxes  Write..." gives
  // "boxes". Lines with a space in the third column are skipped.
  std::vector<std::string> names;
  std::istringstream usage(etiquetas("--help").out);
  bool inList = false;
  for (std::string line; std::getline(usage, line);) {
    if (line == "commands:")
      inList = true;
    else if (line.empty())
      inList = false;
    else if (inList && line.size() > 2 && line[2] != ' ')
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

TEST(CommandLine, BothProgramsTellTheirVersion) {
  // Both the long and the short form must print "name version" and a newline, for both programs.
  for (const char* option : {"--version", "-V"}) {
    const ProgramRun cli = etiquetas(option);
    EXPECT_EQ(cli.status, 0) << option;
    EXPECT_EQ(cli.out, "etiquetas " ETQ_VERSION "\n") << option;
    const ProgramRun host = runProgram(HOST_BIN, option);
    EXPECT_EQ(host.status, 0) << option << host.err;
    EXPECT_EQ(host.out, "etiquetas-host " ETQ_VERSION "\n") << option;
  }
}

TEST(CommandLine, EveryCommandTellsItsUsageThreeWays) {
  const std::vector<std::string> commands = listedCommands();
  // Eight commands are expected. If the parse finds a different number, the help text is shown.
  ASSERT_EQ(commands.size(), 8u) << etiquetas("--help").out;
  for (const std::string& c : commands) {
    const ProgramRun help = etiquetas(c + " --help");
    EXPECT_EQ(help.status, 0) << c << help.err;
    // rfind at position 0 checks that the output starts with that command's usage line.
    EXPECT_EQ(help.out.rfind("usage: etiquetas " + c + " ", 0), 0u) << help.out;
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_EQ(etiquetas(c + " -h").out, help.out) << c;
    EXPECT_EQ(etiquetas("help " + c).out, help.out) << c;
    // Asked after other options, even wrong ones, it still answers.
    EXPECT_EQ(etiquetas(c + " --company=x --help").out, help.out) << c;
  }
  // "help" alone gives the general usage, the same text as -h.
  const ProgramRun all = etiquetas("help");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out, etiquetas("-h").out);
}

TEST(CommandLine, TheHostTellsItsUsageBothWays) {
  const ProgramRun help = runProgram(HOST_BIN, "--help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("usage: etiquetas-host ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Exit status"), std::string::npos) << help.out;
  EXPECT_EQ(runProgram(HOST_BIN, "-h").out, help.out);
  // The host also answers --help when it follows an option given with a value.
  EXPECT_EQ(runProgram(HOST_BIN, "--company=2 --help").out, help.out);
}

// Each case needs status 2, nothing on standard output, and both the message and that command's
// usage on standard error. The empty case expects the general usage line as its message.
TEST(CommandLine, UsageErrorsGoToStandardErrorWithTheCommandsUsage) {
  const struct {
    std::string args;
    const char* message;
    const char* usage;
  } cases[] = {
      {"", "usage: etiquetas <command>", "usage: etiquetas <command>"},
      {"frobnicate", "unknown command 'frobnicate'", "usage: etiquetas <command>"},
      {"help frobnicate", "unknown command 'frobnicate'", "usage: etiquetas <command>"},
      {"export --company 1", "--db DIR or --pg CONNINFO is required", "usage: etiquetas export "},
      {"check --quiet", "--layout is required", "usage: etiquetas check FILE"},
      {"contracts --json=yes", "--json takes no value", "usage: etiquetas contracts"},
      {"boxes --db x --company=abc --xlsx y", "--company needs a whole number",
       "usage: etiquetas boxes"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = etiquetas(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.usage), std::string::npos) << c.args << ": " << r.err;
  }
  // The host also treats a bad option value as a usage error.
  const ProgramRun host = runProgram(HOST_BIN, "--language=9");
  EXPECT_EQ(host.status, 2);
  EXPECT_TRUE(host.out.empty()) << host.out;
  EXPECT_NE(host.err.find("usage: etiquetas-host"), std::string::npos) << host.err;
}

// Every option here takes its value after an equals sign, including quoted paths.
TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSign) {
  const std::string db = test::DemoFixture::sharedFolder();
  const test::TempDir dir;
  const std::string file = dir / "igual.txt";
  const ProgramRun r = etiquetas("export --db='" + db +
                                 "' --company=1 --romaneio=1235 --layout=127 "
                                 "--output='" +
                                 file + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(file));
  // The exported file is then checked against the same layout, which must succeed.
  EXPECT_EQ(etiquetas("check '" + file + "' --layout=127 --quiet").status, 0);
}

}  // namespace
}  // namespace etq
