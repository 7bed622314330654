#pragma once

#include <string>

namespace etq::test {

struct CommandRun {
  int status = -1;  // the exit status; -1 when a signal ended it
  std::string output;
};

// Runs `commandLine` through the shell and keeps what it writes to
// standard output; the caller redirects standard error as it needs.
CommandRun runCommand(const std::string& commandLine);

}  // namespace etq::test
