/*
 * Opens a report's output through a StagedFile after checking the target itself, and gives Qt's
 * writers a QIODevice over it. A write that throws is caught and kept by StagedDevice, because it
 * cannot pass through Qt. throwIfFailed() rethrows the kept failure, and commit() does the same
 * before it commits the staged file. Each FileError from the staged file goes through
 * rethrowNaming, so that the message names the report's file. The device holds a reference to the
 * staged file; it is declared after it, so it is destroyed first.
 */
#include "report/CommittedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <exception>
#include <filesystem>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/StagedFile.h"

namespace etq {
namespace {

// The staged file's failure, naming the report's file where its own
// message names only the folder.
[[noreturn]] void rethrowNaming(const QString& path, const FileError& e) {
  const std::string name = path.toStdString();
  // A message that already names the file is thrown unchanged, so the name is not given twice.
  if (std::string(e.what()).find(name) != std::string::npos) throw e;
  throw FileError(e, "Cannot write " + name + ": " + e.what());
}

// A write-only device over the staged file, for Qt's writers. A failure is
// kept, and told as the device's error (a QIODevice cannot throw through
// Qt).
class StagedDevice : public QIODevice {
 public:
  // The device is opened here because QIODevice::write refuses a device that is not open.
  explicit StagedDevice(StagedFile& file) : m_file(file) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  bool failed() const { return static_cast<bool>(m_failure); }
  // Callers must check failed() first, because this rethrows whatever m_failure holds.
  [[noreturn]] void rethrow() const { std::rethrow_exception(m_failure); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // After the first failure every later write fails too, so the kept exception is the first one
    // and no bytes reach the file after a gap.
    if (failed()) return -1;
    try {
      m_file.write(std::string_view(data, static_cast<size_t>(size)));
      return size;
    } catch (const std::exception& e) {
      // The exception itself is kept, not only its text, so throwIfFailed() can rethrow it with
      // its own type.
      m_failure = std::current_exception();
      setErrorString(QString::fromStdString(e.what()));
      return -1;
    }
  }

 private:
  StagedFile& m_file;
  std::exception_ptr m_failure;
};

}  // namespace

CommittedFile::CommittedFile(const QString& path) : m_path(path) {
  if (path.isEmpty()) throw IoError("No file name was given for the PDF file");
  // stat() follows a symbolic link to the file it names.
  const QByteArray native = QFile::encodeName(path);
  const std::string name = path.toStdString();
  struct stat st {};
  // These checks run before StagedFile is made, so the usual refusals get their own messages.
  // Those are a folder, and a regular file with no write bits or not writable by this process. A
  // target that exists as another kind of file passes.
  if (::stat(native.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw FileError(FileAction::Write, name, EISDIR);
    if (S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0))
      throw FileError(FileError(FileAction::Replace, name, FileCause::WriteProtected),
                      "Cannot write " + name + ": the file is read-only");
  } else if (errno == ENOENT) {
    // ec keeps is_directory from throwing. A bare name has an empty parent, which stands for the
    // current folder, and is accepted.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(native.constData()).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      throw FileError(FileAction::Create, name, ENOENT);
  }
  // StagedFile's own failures name only the folder, so they are thrown again naming the file.
  try {
    m_file = std::make_unique<StagedFile>(StagedFile::toPath(native.toStdString()));
  } catch (const FileError& e) {
    rethrowNaming(path, e);
  }
  m_device = std::make_unique<StagedDevice>(*m_file);
}

CommittedFile::~CommittedFile() = default;

QIODevice& CommittedFile::device() { return *m_device; }

void CommittedFile::throwIfFailed() const {
  // The cast holds because the constructor always makes m_device a StagedDevice.
  const auto& device = static_cast<const StagedDevice&>(*m_device);
  try {
    // A failure that is not a FileError passes through unchanged.
    if (device.failed()) device.rethrow();
  } catch (const FileError& e) {
    rethrowNaming(m_path, e);
  }
}

void CommittedFile::commit() {
  // A write that failed earlier must not be committed: its failure is thrown first, and the staged
  // file is discarded with this object.
  throwIfFailed();
  try {
    m_file->commit();
  } catch (const FileError& e) {
    rethrowNaming(m_path, e);
  }
}

}  // namespace etq
