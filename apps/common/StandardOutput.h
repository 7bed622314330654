#pragma once

#include <memory>

namespace etq::cli {

// Standard output that tells whether everything written to it got there.
// While an object lives, std::cout writes to file descriptor 1 through it
// and the first failure (a full disk, a closed pipe) is remembered.
class CheckedStandardOutput {
 public:
  CheckedStandardOutput();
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

}  // namespace etq::cli
