/*
 * Creates the staging file that a library writes by name, and later renames or copies it onto the
 * resolved target. The constructor resolves the target, then creates the staging file beside it
 * (or in the temporary folder for a device or a pipe) and registers it for removal on a signal.
 * commit() either syncs the file, renames it into place and syncs the folder, or copies its bytes
 * into a device target and deletes it. The destructor's discard removes any staging file still
 * named.
 */
#include "report/xlsx/NamedStagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/Errors.h"
#include "base/FileTarget.h"
#include "base/SignalCleanup.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Best effort: a file that cannot be opened, or that fails to sync, goes unreported.
void syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

NamedStagedFile::NamedStagedFile(const std::string& target) : m_path(target) {
  if (target.empty()) throw IoError("No file name was given for the spreadsheet");
  const FileTarget resolved = resolveTarget(target);
  m_target = resolved.path;
  if (resolved.kind == FileTarget::Kind::Device) {
    m_direct = true;
    // A device or pipe cannot take a rename, so staging happens in the temporary folder, and no
    // earlier mode is copied.
    createStaging(fs::temp_directory_path().string(), nullptr);
    return;
  }
  // Staging in the target's own folder keeps the rename on one file system, where it replaces the
  // file atomically.
  createStaging(folderOf(m_target),
                resolved.kind == FileTarget::Kind::Existing ? &resolved.earlier : nullptr);
}

NamedStagedFile::~NamedStagedFile() { discard(); }

void NamedStagedFile::createStaging(const std::string& folder, const struct stat* earlier) {
  SignalsHeld held;  // the name is removed on a signal from its first moment
  std::string name = (fs::path(folder) / ".etiquetas-XXXXXX").string();
  // mkostemp fills in the XXXXXX inside name itself, hence the writable buffer, and creates the
  // file with mode 0600.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // The user knows the file, not the staging name beside it.
  if (fd < 0) failOnFile(FileAction::Create, m_path, errno);
  m_staging = name;
  m_removeOnSignal = std::make_unique<RemoveOnSignal>(name);
  // The library reopens the file by name and truncates it, which keeps
  // its owner and mode: set them now.
  if (earlier) {
    keepOwnerAndMode(fd, *earlier);
  } else if (!m_direct) {
    ::fchmod(fd, 0666 & ~currentUmask());
  }
  ::close(fd);
}

void NamedStagedFile::commit() {
  // A second commit, or one after a failed rename, finds no staging name and throws.
  if (m_staging.empty()) throw IoError("The spreadsheet " + m_path + " is already complete");
  if (m_direct) {
    copyIntoTarget();
    discard();
    return;
  }
  // The data is synced before the rename, so the target's name never leads to contents not yet on
  // disk.
  syncFile(m_staging);
  renameIntoPlace();
  // The new name is durable only once its folder is.
  syncFolder(folderOf(m_target));
}

void NamedStagedFile::renameIntoPlace() {
  SignalsHeld held;
  // errno is saved before discard, whose unlink may change it, and the staging file is removed
  // before throwing.
  if (::rename(m_staging.c_str(), m_target.c_str()) != 0) {
    const int err = errno;
    discard();
    failOnFile(FileAction::Create, m_path, err);
  }
  // After the rename the staging name refers to the target itself, so it is forgotten rather than
  // unlinked.
  m_staging.clear();
  m_removeOnSignal.reset();
}

void NamedStagedFile::copyIntoTarget() {
  std::FILE* in = std::fopen(m_staging.c_str(), "rb");
  if (!in) failOnFile(FileAction::Read, m_staging, errno);
  std::FILE* out = std::fopen(m_target.c_str(), "wb");
  if (!out) {
    const int err = errno;
    std::fclose(in);
    failOnFile(FileAction::Open, m_path, err);
  }
  char buffer[65536];
  size_t got = 0;
  int err = 0;
  // Copying stops at end of input or at the first failed write. A read error is picked up
  // afterwards through ferror as EIO. fclose on the output can report a delayed write error, which
  // is kept only if no error came first.
  while (err == 0 && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    if (std::fwrite(buffer, 1, got, out) != got) err = errno;
  if (err == 0 && std::ferror(in)) err = EIO;
  std::fclose(in);
  if (std::fclose(out) != 0 && err == 0) err = errno;
  if (err != 0) failOnFile(FileAction::Write, m_path, err);
}

void NamedStagedFile::discard() noexcept {
  // noexcept and safe to repeat; the destructor calls it whether or not commit ran.
  if (!m_staging.empty()) ::unlink(m_staging.c_str());
  m_staging.clear();
  m_removeOnSignal.reset();
}

}  // namespace etq
