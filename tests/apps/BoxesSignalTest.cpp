// The real `etiquetas boxes --xlsx` ended by a signal while the workbook
// is being written: nothing is left but the earlier file of that name.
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

// Enough boxes that assembling the workbook takes far longer than
// noticing it began.
constexpr int64_t kBoxes = 40000;

class SignalledWorkbook : public testing::TestWithParam<SignalCase> {
 protected:
  test::TempDir dir;
};

TEST_P(SignalledWorkbook, LeavesOnlyTheEarlierFile) {
  const std::string output = dir / "caixas.xlsx";
  std::ofstream(output) << "earlier file";
  const std::string db = test::DemoFixture::sharedFolder(kBoxes);
  const pid_t pid = test::startWithDefaultSignals(
      ETIQUETAS_BIN,
      {"boxes", "--db", db, "--company", "1", "--romaneio", "5000", "--xlsx", output}, GetParam());
  ASSERT_GT(pid, 0);
  const int status = test::signalWhileWriting(pid, dir.path(), output, GetParam().signal);

  // Ended by the signal itself, in the middle: not by finishing first.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(test::readAll(output), "earlier file");
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"caixas.xlsx"});
}

// SIGKILL cannot be caught: only the unnamed file leaves nothing behind.
INSTANTIATE_TEST_SUITE_P(Signals, SignalledWorkbook,
                         testing::Values(SignalCase{SIGKILL, false}, SignalCase{SIGTERM, false},
                                         SignalCase{SIGINT, false}, SignalCase{SIGTERM, true},
                                         SignalCase{SIGHUP, true}),
                         test::signalCaseName);

}  // namespace
}  // namespace etq
