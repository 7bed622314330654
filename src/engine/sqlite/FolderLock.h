#pragma once

#include <memory>
#include <string>

namespace etq {
class RemoveOnSignal;
}

namespace etq::sqlite {

// Keeps other programs of ours from building a database for the same folder
// at once: an exclusive lock on a hidden file beside the folder
// (".NAME.etiquetas-lock"), taken at once or not at all, and removed with
// the lock, or by SIGINT, SIGTERM or SIGHUP. A run killed otherwise leaves
// the empty file, which the next run takes over: the lock itself ends with
// the process.
class FolderLock {
 public:
  // Throws DatabaseError, naming `shownName`, when another run holds it or
  // the file cannot be made.
  FolderLock(const std::string& lockPath, const std::string& shownName);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::string m_path;
  int m_fd = -1;
  std::unique_ptr<RemoveOnSignal> m_removeOnSignal;
};

}  // namespace etq::sqlite
