#include "base/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "base/Errors.h"
#include "base/FileTarget.h"
#include "base/SignalCleanup.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHiddenPrefix = ".etiquetas-";

bool namedTempFileForced() {
  const char* value = std::getenv("ETIQUETAS_NAMED_TEMP_FILE");
  return value && std::strcmp(value, "1") == 0;
}

// Gives the open unnamed file `fd` the name `name`: through /proc, which
// any user may do, else by AT_EMPTY_PATH, which needs a privilege.
int linkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return -1;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

std::string hiddenName(const std::string& folder) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::string name = kHiddenPrefix;
  for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return (fs::path(folder) / name).string();
}

}  // namespace

StagedFile::StagedFile() = default;

StagedFile StagedFile::toPath(const std::string& path, Naming naming) {
  StagedFile out;
  out.m_path = path;
  const FileTarget target = resolveTarget(path);
  out.m_target = target.path;
  if (target.kind == FileTarget::Kind::Device) {
    out.m_file = std::fopen(path.c_str(), "wb");
    if (!out.m_file) failOnFile(FileAction::Open, path, errno);
    return out;
  }
  out.openStaging(target.kind == FileTarget::Kind::Existing ? &target.earlier : nullptr, naming);
  return out;
}

void StagedFile::openStaging(const struct stat* earlier, Naming naming) {
  m_targetExists = earlier != nullptr;
  const mode_t mode = earlier ? earlier->st_mode & 0777 : 0666;
  const std::string folder = folderOf(m_target);
  int fd = -1;
  if (naming == Naming::Any && !namedTempFileForced()) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // These say the file system (or the kernel) has no unnamed files.
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
      failInFolder(m_path, folder, errno);
  }
  if (fd >= 0) {
    m_staging = Staging::Unnamed;
  } else {
    SignalsHeld held;  // the name is removed on a signal from its first moment
    std::string templ = (fs::path(folder) / (std::string(kHiddenPrefix) + "XXXXXX")).string();
    fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) failInFolder(m_path, folder, errno);
    m_staging = Staging::Named;
    m_tempPath = templ;
    m_removeOnSignal = std::make_unique<RemoveOnSignal>(templ);
    // mkostemp makes the file private; a new file gets the usual mode.
    if (!earlier) ::fchmod(fd, 0666 & ~currentUmask());
  }
  // Also undoes the umask, which applied to O_TMPFILE's mode too.
  if (earlier) keepOwnerAndMode(fd, *earlier);
  m_file = ::fdopen(fd, "wb");
  if (!m_file) {
    const int err = errno;
    ::close(fd);
    discard();
    failOnFile(FileAction::Open, m_path, err);
  }
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : m_file(other.m_file),
      m_path(std::move(other.m_path)),
      m_target(std::move(other.m_target)),
      m_targetExists(other.m_targetExists),
      m_staging(other.m_staging),
      m_tempPath(std::move(other.m_tempPath)),
      m_removeOnSignal(std::move(other.m_removeOnSignal)),
      m_written(other.m_written) {
  other.m_file = nullptr;
  other.m_tempPath.clear();
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::discard() noexcept {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  m_removeOnSignal.reset();
}

std::string StagedFile::stagingPath() const {
  if (!m_file) return {};
  switch (m_staging) {
    case Staging::Unnamed:
      return "/proc/self/fd/" + std::to_string(fileno(m_file));
    case Staging::Named:
      return m_tempPath;
    case Staging::Direct:
      break;
  }
  return {};
}

void StagedFile::write(std::string_view bytes) {
  if (!m_file) throw IoError("File already closed: " + m_path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
    failOnFile(FileAction::Write, m_path, errno);
  m_written += static_cast<int64_t>(bytes.size());
}

void StagedFile::commit() {
  if (!m_file) throw IoError("File already closed: " + m_path);
  if (std::fflush(m_file) != 0) failOnFile(FileAction::Write, m_path, errno);
  if (m_staging == Staging::Direct) {
    std::FILE* file = std::exchange(m_file, nullptr);
    if (std::fclose(file) != 0) failOnFile(FileAction::Write, m_path, errno);
    return;
  }
  if (::fsync(fileno(m_file)) != 0) failOnFile(FileAction::Sync, m_path, errno);
  if (m_staging == Staging::Unnamed) {
    nameUnnamed();
  } else {
    SignalsHeld held;
    renameIntoPlace(m_tempPath);
  }
  std::FILE* file = std::exchange(m_file, nullptr);
  if (std::fclose(file) != 0) failOnFile(FileAction::Write, m_path, errno);
  // The new name is durable only once its folder is.
  syncFolder(folderOf(m_target));
}

void StagedFile::nameUnnamed() {
  const int fd = fileno(m_file);
  if (!m_targetExists) {
    if (linkUnnamed(fd, m_target) == 0) return;
    // EEXIST: a file of that name appeared meanwhile, and is replaced.
    if (errno != EEXIST) failOnFile(FileAction::Create, m_path, errno);
  }
  // A link cannot replace a file: link under a hidden name, then rename.
  SignalsHeld held;
  const std::string folder = folderOf(m_target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = hiddenName(folder);
    if (linkUnnamed(fd, hidden) == 0) {
      m_tempPath = hidden;
      m_removeOnSignal = std::make_unique<RemoveOnSignal>(hidden);
      renameIntoPlace(hidden);
      return;
    }
    if (errno != EEXIST) failInFolder(m_path, folder, errno);
  }
  failInFolder(m_path, folder, EEXIST);
}

void StagedFile::renameIntoPlace(const std::string& from) {
  if (::rename(from.c_str(), m_target.c_str()) != 0) {
    const int err = errno;
    discard();
    failOnFile(FileAction::Create, m_path, err);
  }
  m_tempPath.clear();
  m_removeOnSignal.reset();
}

}  // namespace etq
