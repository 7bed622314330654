/*
 * Gives a library a file name to write and makes the result appear under the target's name only at
 * commit. The constructor resolves the target and picks one staging: a StagedFile for a regular
 * target, or, for a device, a temporary file that commit copies into it. discard, run after commit
 * and by the destructor, drops whichever was made.
 */
#include "xlsx/NamedStagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/FileTarget.h"
#include "base/SignalCleanup.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// The library reaches an unnamed file only through /proc.
bool procFdAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

NamedStagedFile::NamedStagedFile(const std::string& target) : m_path(target) {
  if (target.empty()) throw IoError("No file name was given for the spreadsheet");
  const FileTarget resolved = resolveTarget(target);
  m_target = resolved.path;
  if (resolved.kind == FileTarget::Kind::Device) {
    m_direct = true;
    createDeviceStaging();
    return;
  }
  // Without /proc/self/fd the library could not reach an unnamed file, so only a named staging
  // file is asked for.
  const auto naming = procFdAvailable() ? StagedFile::Naming::Any : StagedFile::Naming::NamedOnly;
  try {
    m_staged.emplace(StagedFile::toPath(target, naming));
  } catch (const FileError& e) {
    // Told as the spreadsheet's messages always told it: by the file.
    if (e.error() != 0) failOnFile(e.action(), m_path, e.error());
    throw;
  }
  m_staging = m_staged->stagingPath();
}

NamedStagedFile::~NamedStagedFile() { discard(); }

void NamedStagedFile::createDeviceStaging() {
  SignalsHeld held;  // the name is removed on a signal from its first moment
  std::string name = (fs::temp_directory_path() / ".etiquetas-XXXXXX").string();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // The user knows the file, not the staging name.
  if (fd < 0) failOnFile(FileAction::Create, m_path, errno);
  ::close(fd);
  m_staging = name;
  m_removeOnSignal = std::make_unique<RemoveOnSignal>(name);
}

void NamedStagedFile::commit() {
  // discard empties m_staging, so a second commit lands here.
  if (m_staging.empty()) throw IoError("The spreadsheet " + m_path + " is already complete");
  if (m_direct) {
    copyIntoTarget();
  } else {
    m_staged->commit();
  }
  discard();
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
  while (err == 0 && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    if (std::fwrite(buffer, 1, got, out) != got) err = errno;
  if (err == 0 && std::ferror(in)) err = EIO;
  std::fclose(in);
  // The first error wins; closing the target can still report a write the buffer held back.
  if (std::fclose(out) != 0 && err == 0) err = errno;
  if (err != 0) failOnFile(FileAction::Write, m_path, err);
}

void NamedStagedFile::discard() noexcept {
  // Only the temporary device staging is unlinked here; the regular target's staging is left to
  // the StagedFile being reset.
  if (m_direct && !m_staging.empty()) ::unlink(m_staging.c_str());
  m_staged.reset();
  m_staging.clear();
  m_removeOnSignal.reset();
}

}  // namespace etq
