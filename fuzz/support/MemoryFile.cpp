#include "support/MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace etq::fuzz {

// A harness that cannot set itself up has nothing to report: stop loudly.
[[noreturn]] static void harnessFailure(const char* what) {
  std::perror(what);
  std::abort();
}

MemoryFile::MemoryFile() : m_fd(memfd_create("fuzz-input", MFD_CLOEXEC)) {
  if (m_fd < 0) harnessFailure("memfd_create");
  m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() { ::close(m_fd); }

void MemoryFile::write(std::string_view bytes) {
  if (::ftruncate(m_fd, 0) != 0) harnessFailure("ftruncate");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) harnessFailure("pwrite");
    done += static_cast<size_t>(n);
  }
}

}  // namespace etq::fuzz
