// The real `etiquetas export` ended by a signal in the middle of writing:
// nothing is left but the earlier file of that name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "DemoFixture.h"
#include "ExportTestUtil.h"
#include "SignalledRun.h"
#include "TempDir.h"

namespace etq {
namespace {

using test::SignalCase;

// Enough boxes that writing them takes far longer than noticing it began.
constexpr int64_t kBoxes = 40000;

class SignalledExport : public testing::TestWithParam<SignalCase> {
 protected:
  test::TempDir dir;
};

TEST_P(SignalledExport, LeavesOnlyTheEarlierFile) {
  const std::string output = dir / "out.txt";
  std::ofstream(output) << "earlier file";
  const std::string db = test::DemoFixture::sharedFolder(kBoxes);
  const pid_t pid =
      test::startWithDefaultSignals(ETIQUETAS_BIN,
                                    {"export", "--db", db, "--company", "1", "--romaneio", "5000",
                                     "--layout", "tessaron", "--output", output},
                                    GetParam());
  ASSERT_GT(pid, 0);
  const int status = test::signalWhileWriting(pid, dir.path(), output, GetParam().signal);

  // Ended by the signal itself, in the middle: not by finishing first.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(test::readAll(output), "earlier file");
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"out.txt"});
}

// SIGKILL cannot be caught: only the unnamed file leaves nothing behind.
INSTANTIATE_TEST_SUITE_P(Signals, SignalledExport,
                         testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false},
                                         SignalCase{SIGHUP, false}, SignalCase{SIGKILL, false},
                                         SignalCase{SIGTERM, true}, SignalCase{SIGINT, true},
                                         SignalCase{SIGHUP, true}),
                         test::signalCaseName);

}  // namespace
}  // namespace etq
