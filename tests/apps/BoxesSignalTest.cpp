// The real `etiquetas boxes --xlsx` ended by a signal while the workbook
// is being written: nothing is left but the earlier file of that name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoFixture.h"
#include "ExportTestUtil.h"
#include "TempDir.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Enough boxes that assembling the workbook takes far longer than
// noticing it began.
constexpr int64_t kBoxes = 40000;

struct SignalCase {
  int signal;
  bool namedTempFile;  // the fallback for file systems without O_TMPFILE
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << sigabbrev_np(c.signal) << (c.namedTempFile ? " with a named temporary file" : "");
}

std::string caseName(const testing::TestParamInfo<SignalCase>& info) {
  return std::string(sigabbrev_np(info.param.signal)) +
         (info.param.namedTempFile ? "_NamedTempFile" : "_Unnamed");
}

class SignalledWorkbook : public testing::TestWithParam<SignalCase> {
 protected:
  pid_t start(const std::string& output) {
    const std::string db = test::DemoFixture::sharedFolder(kBoxes);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child starts with every signal at its default, as from a shell.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
    if (GetParam().namedTempFile)
      setenv("ETIQUETAS_NAMED_TEMP_FILE", "1", 1);
    else
      unsetenv("ETIQUETAS_NAMED_TEMP_FILE");
    execl(ETIQUETAS_BIN, ETIQUETAS_BIN, "boxes", "--db", db.c_str(), "--company", "1", "--romaneio",
          "5000", "--xlsx", output.c_str(), nullptr);
    _exit(127);
  }

  // Whether the process has begun to write a file in `folder` other than
  // `except`: the workbook being assembled, named or not ("#123 (deleted)").
  static bool writingIn(pid_t pid, const fs::path& folder, const std::string& except) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
      const std::string target = fs::read_symlink(fd.path(), ec).string();
      if (ec || target.rfind(folder.string() + "/", 0) != 0 || target == except) continue;
      struct stat st {};
      if (::stat(fd.path().c_str(), &st) == 0 && st.st_size > 0) return true;
    }
    return false;
  }

  test::TempDir dir;
};

TEST_P(SignalledWorkbook, LeavesOnlyTheEarlierFile) {
  const std::string output = dir / "caixas.xlsx";
  std::ofstream(output) << "earlier file";
  const pid_t pid = start(output);
  ASSERT_GT(pid, 0);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!writingIn(pid, dir.path(), output) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  kill(pid, GetParam().signal);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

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
                         caseName);

}  // namespace
}  // namespace etq
