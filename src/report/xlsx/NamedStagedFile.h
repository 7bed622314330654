#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>

namespace etq {

class RemoveOnSignal;

// A file that a library writes by name (libxlsxwriter opens its output
// itself) and that appears under the target's name only once complete, as
// the export files do: the library writes stagingPath(), a hidden
// ".etiquetas-XXXXXX" file in the target's folder, and commit() syncs it
// and renames it into place. Until then an earlier file of that name stays
// intact; dropping the object without commit() removes the staging file,
// and so does SIGINT, SIGTERM or SIGHUP meanwhile.
//
// The target as for the export files: a write-protected file is refused;
// a replaced file keeps its permissions (and its owner where this user may
// keep it), a new one gets 0666 less the umask; a symbolic link is written
// through, replacing the file it leads to and keeping the link. A device or
// a pipe cannot be renamed over: the staging file then lies in the system's
// temporary folder and commit() copies it into the target. Every failure
// of the file system throws FileError naming the file.
class NamedStagedFile {
 public:
  explicit NamedStagedFile(const std::string& target);
  ~NamedStagedFile();
  NamedStagedFile(const NamedStagedFile&) = delete;
  NamedStagedFile& operator=(const NamedStagedFile&) = delete;

  const std::string& stagingPath() const { return m_staging; }
  void commit();

 private:
  void createStaging(const std::string& folder, const struct stat* earlier);
  void renameIntoPlace();
  void copyIntoTarget();
  void discard() noexcept;

  std::string m_path;     // as the caller gave it, for messages
  std::string m_target;   // the file that gets replaced: links resolved
  bool m_direct = false;  // the target is a device or a pipe
  std::string m_staging;
  std::unique_ptr<RemoveOnSignal> m_removeOnSignal;
};

}  // namespace etq
