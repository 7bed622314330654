#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace etq::test {

// While alive, this thread reaches files as the unprivileged user nobody
// when the process runs as root, whose rights pass every permission: a
// read-only folder then refuses a new file as it refuses any user. Nothing
// changes for a process that is not root.
class FileAccessAsNobody {
 public:
  FileAccessAsNobody() : m_root(::geteuid() == 0) {
    if (!m_root) return;
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
  }
  ~FileAccessAsNobody() {
    if (!m_root) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  FileAccessAsNobody(const FileAccessAsNobody&) = delete;
  FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

 private:
  static constexpr unsigned kNobody = 65534;
  bool m_root;
};

}  // namespace etq::test
