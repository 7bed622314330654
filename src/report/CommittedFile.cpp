#include "report/CommittedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Errors.h"
#include "base/StagedFile.h"

namespace etq {
namespace {

[[noreturn]] void refuse(const char* what, const QString& path, const char* cause) {
  throw IoError(QStringLiteral("%1 %2: %3")
                    .arg(QString::fromUtf8(what), path, QString::fromUtf8(cause))
                    .toStdString());
}

// The staged file's failure, naming the report's file where its own
// message names only the folder.
[[noreturn]] void rethrowNaming(const QString& path, const IoError& e) {
  const std::string name = path.toStdString();
  if (std::string(e.what()).find(name) != std::string::npos) throw e;
  throw IoError("Cannot write " + name + ": " + e.what());
}

// A write-only device over the staged file, for Qt's writers. A failure is
// kept as the device's error (a QIODevice cannot throw through Qt).
class StagedDevice : public QIODevice {
 public:
  explicit StagedDevice(StagedFile& file) : m_file(file) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  bool failed() const { return !m_failure.empty(); }
  const std::string& failure() const { return m_failure; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failed()) return -1;
    try {
      m_file.write(std::string_view(data, static_cast<size_t>(size)));
      return size;
    } catch (const std::exception& e) {
      m_failure = e.what();
      setErrorString(QString::fromStdString(m_failure));
      return -1;
    }
  }

 private:
  StagedFile& m_file;
  std::string m_failure;
};

}  // namespace

CommittedFile::CommittedFile(const QString& path) : m_path(path) {
  if (path.isEmpty()) throw IoError("No file name was given for the PDF file");
  // stat() follows a symbolic link to the file it names.
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) refuse("Cannot write", path, std::strerror(EISDIR));
    if (S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0))
      refuse("Cannot write", path, "the file is read-only");
  } else if (errno == ENOENT) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(native.constData()).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      refuse("Cannot create", path, std::strerror(ENOENT));
  }
  try {
    m_file = std::make_unique<StagedFile>(StagedFile::toPath(native.toStdString()));
  } catch (const IoError& e) {
    rethrowNaming(path, e);
  }
  m_device = std::make_unique<StagedDevice>(*m_file);
}

CommittedFile::~CommittedFile() = default;

QIODevice& CommittedFile::device() { return *m_device; }

void CommittedFile::commit() {
  const auto& device = static_cast<const StagedDevice&>(*m_device);
  try {
    if (device.failed()) throw IoError(device.failure());
    m_file->commit();
  } catch (const IoError& e) {
    rethrowNaming(m_path, e);
  }
}

}  // namespace etq
