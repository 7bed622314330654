#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/StagedFile.h"

namespace etq {

class RemoveOnSignal;

// A file that a library writes by name (libxlsxwriter opens its output
// itself) and that appears under the target's name only once complete, as
// the export files do. The library writes stagingPath(): the StagedFile of
// the target, an unnamed file in the target's folder reached through
// /proc/self/fd, so nothing is left behind if the process dies before
// commit(), even by SIGKILL. Without /proc or unnamed files it is a hidden
// ".etiquetas-XXXXXX" file there, removed on failure and on SIGINT, SIGTERM
// or SIGHUP. commit() syncs the file and gives it the target's name; until
// then an earlier file of that name stays intact, and dropping the object
// without commit() leaves nothing.
//
// The target as for the export files: a write-protected file is refused;
// a replaced file keeps its permissions (and its owner where this user may
// keep it), a new one gets 0666 less the umask; a symbolic link is written
// through, replacing the file it leads to and keeping the link. A device or
// a pipe cannot be renamed over, nor written with seeks: the staging file
// then lies in the system's temporary folder and commit() copies it into
// the target. Every failure of the file system throws FileError naming the
// file.
class NamedStagedFile {
 public:
  explicit NamedStagedFile(const std::string& target);
  ~NamedStagedFile();
  NamedStagedFile(const NamedStagedFile&) = delete;
  NamedStagedFile& operator=(const NamedStagedFile&) = delete;

  const std::string& stagingPath() const { return m_staging; }
  void commit();

 private:
  void createDeviceStaging();
  void copyIntoTarget();
  void discard() noexcept;

  std::string m_path;                  // as the caller gave it, for messages
  std::string m_target;                // the file that gets replaced: links resolved
  std::optional<StagedFile> m_staged;  // a regular target's
  std::string m_staging;
  // A device's staging file in the temporary folder:
  bool m_direct = false;
  std::unique_ptr<RemoveOnSignal> m_removeOnSignal;
};

}  // namespace etq
