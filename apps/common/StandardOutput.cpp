#include "StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "base/TerminalText.h"

namespace etq::cli {

// Collects output and writes it to descriptor 1; after a failed write it
// keeps the error and drops what follows.
class CheckedStandardOutput::Buffer : public std::streambuf {
 public:
  explicit Buffer(bool closed) : m_closed(closed) { setp(m_bytes, m_bytes + sizeof m_bytes); }
  int error() const { return m_error; }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    const char* from = pbase();
    if (m_closed && from < pptr()) m_error = EBADF;
    while (m_error == 0 && from < pptr()) {
      const ssize_t n = ::write(STDOUT_FILENO, from, static_cast<size_t>(pptr() - from));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        m_error = errno;
      else
        from += n;
    }
    setp(m_bytes, m_bytes + sizeof m_bytes);
    return m_error == 0 ? 0 : -1;
  }

 private:
  char m_bytes[65536];
  bool m_closed;
  int m_error = 0;
};

CheckedStandardOutput::CheckedStandardOutput(bool closedAtStart)
    : m_buffer(std::make_unique<Buffer>(closedAtStart)),
      m_previous(std::cout.rdbuf(m_buffer.get())) {
  // A person watching sees each line as it comes.
  if (::isatty(STDOUT_FILENO)) std::cout << std::unitbuf;
}

CheckedStandardOutput::~CheckedStandardOutput() {
  std::cout.flush();
  std::cout.rdbuf(m_previous);
}

void reportFile(const std::string& line, const std::string& path) {
  if (!(std::cout << terminalText(line) << "\n" << std::flush))
    throw StandardOutputFailed(path +
                               ": not written, because standard output cannot take its report");
}

int CheckedStandardOutput::finish(int status, const char* program) {
  std::cout.flush();
  if (m_buffer->error() == 0) return status;
  std::cerr << program << ": cannot write to standard output: " << std::strerror(m_buffer->error())
            << "\n";
  return status == 0 ? 1 : status;
}

}  // namespace etq::cli
