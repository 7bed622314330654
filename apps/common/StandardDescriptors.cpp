#include "StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace etq::cli {
namespace {

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// open() takes the lowest free number, which is `fd` when the lower ones
// are open: the caller goes from 0 up.
void openDevNullOn(int fd) {
  const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

bool openClosedStandardDescriptors() noexcept {
  bool outputClosed = false;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (!isClosed(fd)) continue;
    openDevNullOn(fd);
    if (fd == STDOUT_FILENO) outputClosed = true;
  }
  return outputClosed;
}

}  // namespace etq::cli
