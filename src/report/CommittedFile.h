#pragma once

#include <QString>
#include <memory>

class QFileDevice;
class QIODevice;

namespace etq {

// A file that appears under its name only once it is complete, as the
// export files do: bytes go to a temporary file beside the target and
// commit() syncs it and puts it in place in one step, so a failure at any
// point (a full disk, an error while drawing) leaves no half-written file
// and an earlier file of that name intact. A symbolic link is written
// through; a target that exists and is not a regular file (a device, a
// pipe) is written directly, never replaced. Refused with IoError: no
// name, a folder, a read-only file, a missing or unwritable folder. Every
// failure throws IoError naming the file and the cause. Dropping the
// object without commit() discards what was written.
class CommittedFile {
 public:
  explicit CommittedFile(const QString& path);
  ~CommittedFile();
  CommittedFile(const CommittedFile&) = delete;
  CommittedFile& operator=(const CommittedFile&) = delete;

  QIODevice& device();
  void commit();

 private:
  [[noreturn]] void fail(const QString& what) const;

  QString m_path;
  std::unique_ptr<QFileDevice> m_file;
  bool m_direct = false;
};

}  // namespace etq
