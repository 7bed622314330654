#include "RunCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace etq::test {

CommandRun runCommand(const std::string& commandLine) {
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + commandLine);
  CommandRun run;
  std::array<char, 65536> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace etq::test
