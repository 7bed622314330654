#include "report/CommittedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "base/Errors.h"

namespace etq {

namespace {

[[noreturn]] void refuse(const QString& path, const char* cause) {
  throw IoError(
      QStringLiteral("Cannot write %1: %2").arg(path, QString::fromUtf8(cause)).toStdString());
}

}  // namespace

CommittedFile::CommittedFile(const QString& path) : m_path(path) {
  if (path.isEmpty()) throw IoError("No file name was given for the PDF file");
  // stat() follows a symbolic link to the file it names.
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) refuse(path, std::strerror(EISDIR));
    // A device or a pipe is written directly: replacing it would destroy it.
    m_direct = !S_ISREG(st.st_mode);
    if (!m_direct && ((st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0))
      refuse(path, "the file is read-only");
  }
  if (m_direct) {
    m_file = std::make_unique<QFile>(path);
  } else {
    auto save = std::make_unique<QSaveFile>(path);
    save->setDirectWriteFallback(false);
    m_file = std::move(save);
  }
  if (!m_file->open(QIODevice::WriteOnly)) fail(QStringLiteral("Cannot create"));
}

CommittedFile::~CommittedFile() {
  if (auto* save = dynamic_cast<QSaveFile*>(m_file.get()); save && save->isOpen())
    save->cancelWriting();
}

QIODevice& CommittedFile::device() { return *m_file; }

void CommittedFile::commit() {
  if (m_file->error() != QFileDevice::NoError) fail(QStringLiteral("Cannot write"));
  if (auto* save = dynamic_cast<QSaveFile*>(m_file.get())) {
    if (!save->commit()) fail(QStringLiteral("Cannot write"));
    return;
  }
  if (!m_file->flush()) fail(QStringLiteral("Cannot write"));
  m_file->close();
  if (m_file->error() != QFileDevice::NoError) fail(QStringLiteral("Cannot write"));
}

void CommittedFile::fail(const QString& what) const {
  throw IoError(QStringLiteral("%1 %2: %3").arg(what, m_path, m_file->errorString()).toStdString());
}

}  // namespace etq
