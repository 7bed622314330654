#include "engine/sqlite/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/SignalCleanup.h"

namespace etq::sqlite {
namespace {

// Whether `fd` is still the file named `path`: the holder before us may
// have removed the name between our open and our lock.
bool stillNamed(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const std::string& lockPath, const std::string& shownName)
    : m_path(lockPath) {
  for (;;) {
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
      throw DatabaseError("Cannot create the lock file " + m_path + ": " + englishErrorText(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK)
        throw DatabaseError("Another etiquetas is creating a database in " + shownName +
                            " at this moment");
      throw DatabaseError("Cannot lock " + m_path + ": " + englishErrorText(err));
    }
    if (stillNamed(fd, m_path)) {
      m_fd = fd;
      m_removeOnSignal = std::make_unique<RemoveOnSignal>(m_path);
      return;
    }
    ::close(fd);
  }
}

FolderLock::~FolderLock() {
  m_removeOnSignal.reset();
  // The name goes first, while the lock still keeps others out.
  ::unlink(m_path.c_str());
  ::close(m_fd);
}

}  // namespace etq::sqlite
