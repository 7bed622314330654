#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace etq::test {

// What reaches file descriptor 2 while the object lives (or until text()):
// the process's standard error goes to a temporary file meanwhile.
class CapturedStderr {
 public:
  CapturedStderr() : m_file(std::tmpfile()) {
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(fileno(m_file), STDERR_FILENO);
  }
  ~CapturedStderr() {
    restore();
    std::fclose(m_file);
  }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;

  // Ends the capture; what was written.
  std::string text() {
    restore();
    std::string out;
    std::rewind(m_file);
    for (int c; (c = std::fgetc(m_file)) != EOF;) out += static_cast<char>(c);
    return out;
  }

 private:
  void restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
  }

  std::FILE* m_file;
  int m_saved = -1;
};

}  // namespace etq::test
