#include "SignalledRun.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace etq::test {
namespace {

namespace fs = std::filesystem;

bool writingIn(pid_t pid, const fs::path& folder, const std::string& except) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (ec || target.rfind(folder.string() + "/", 0) != 0 || target == except) continue;
    struct stat st {};
    if (::stat(fd.path().c_str(), &st) == 0 && st.st_size > 0) return true;
  }
  return false;
}

}  // namespace

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << sigabbrev_np(c.signal) << (c.namedTempFile ? " with a named temporary file" : "");
}

std::string signalCaseName(const testing::TestParamInfo<SignalCase>& info) {
  return std::string(sigabbrev_np(info.param.signal)) +
         (info.param.namedTempFile ? "_NamedTempFile" : "_Unnamed");
}

pid_t startWithDefaultSignals(const char* program, const std::vector<std::string>& args,
                              const SignalCase& c) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
  if (c.namedTempFile)
    setenv("ETIQUETAS_NAMED_TEMP_FILE", "1", 1);
  else
    unsetenv("ETIQUETAS_NAMED_TEMP_FILE");
  execv(program, argv.data());
  _exit(127);
}

int signalWhileWriting(pid_t pid, const std::string& folder, const std::string& except,
                       int signal) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!writingIn(pid, folder, except) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  kill(pid, signal);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) ADD_FAILURE() << "waitpid: " << std::strerror(errno);
  return status;
}

}  // namespace etq::test
