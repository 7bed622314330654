#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace etq::cli {

// Standard output that tells whether everything written to it got there.
// While an object lives, std::cout writes to file descriptor 1 through it
// and the first failure (a full disk, a closed pipe) is remembered. With
// `closedAtStart` (the program was started with descriptor 1 closed, which
// now holds /dev/null) every write fails as it would have on the closed
// descriptor.
class CheckedStandardOutput {
 public:
  explicit CheckedStandardOutput(bool closedAtStart);
  ~CheckedStandardOutput();
  CheckedStandardOutput(const CheckedStandardOutput&) = delete;
  CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

  // What the program returns: `status`, unless something written to
  // standard output did not get there, which is a failure of its own: a
  // message on standard error and status 1. Call it after the last write.
  int finish(int status, const char* program);

 private:
  class Buffer;
  std::unique_ptr<Buffer> m_buffer;
  std::streambuf* m_previous;
};

// A file's report could not be written to standard output, so the file
// was dropped; CheckedStandardOutput::finish() gives the cause.
class StandardOutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the line that reports `path` to standard output at once, made
// safe for a terminal (the path is the user's, any bytes). Commands
// call it when the file is complete and before it takes its name, so that
// status 1 always means no file: when the line does not get there, it
// throws StandardOutputFailed and the file is dropped.
void reportFile(const std::string& line, const std::string& path);

}  // namespace etq::cli
