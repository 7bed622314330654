#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

namespace etq::test {

// A signal that ends a command in the middle of writing its file.
struct SignalCase {
  int signal;
  bool namedTempFile;  // the fallback for file systems without O_TMPFILE
};

void PrintTo(const SignalCase& c, std::ostream* os);
std::string signalCaseName(const testing::TestParamInfo<SignalCase>& info);

// Starts `program` with `args` in a child whose signals are at their
// defaults, as from a shell, staging its file as `c` says.
pid_t startWithDefaultSignals(const char* program, const std::vector<std::string>& args,
                              const SignalCase& c);

// Waits (up to a minute) until the process has begun to write a file in
// `folder` other than `except`, named or not ("#123 (deleted)"), sends it
// the signal and returns its wait status.
int signalWhileWriting(pid_t pid, const std::string& folder, const std::string& except, int signal);

}  // namespace etq::test
