#pragma once

#include <QString>
#include <memory>

class QIODevice;

namespace etq {

class StagedFile;

// A report's file that appears under its name only once it is complete, as
// the export files do (both are a StagedFile): a failure at any point (a
// full disk, an error while drawing) leaves no half-written file and an
// earlier file of that name intact. A symbolic link is written through; a
// target that exists and is not a regular file (a device, a pipe) is
// written directly, never replaced. Refused: no name (IoError), a folder,
// a read-only file, a missing or unwritable folder (FileError). Every
// failure of the file system throws FileError naming the file and the
// cause. Dropping the object without commit() discards what was written.
class CommittedFile {
 public:
  explicit CommittedFile(const QString& path);
  ~CommittedFile();
  CommittedFile(const CommittedFile&) = delete;
  CommittedFile& operator=(const CommittedFile&) = delete;

  // Where a writer such as QPdfWriter puts the bytes.
  QIODevice& device();
  // Throws the failure of a write to device(), if one failed.
  void throwIfFailed() const;
  void commit();

 private:
  QString m_path;
  std::unique_ptr<StagedFile> m_file;
  std::unique_ptr<QIODevice> m_device;
};

}  // namespace etq
