#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace etq {

class RemoveOnSignal;

// A file that exists under its name only once it is complete: the export
// files and the report's PDF files are written through it.
//
// Bytes go to an unnamed file (O_TMPFILE) in the target's folder, which
// commit() flushes to disk and names; nothing is left behind if the
// process dies before, even by SIGKILL. Where the file system has no
// unnamed files, a hidden named one (".etiquetas-XXXXXX") takes its place
// and is removed on failure and on SIGINT, SIGTERM and SIGHUP. Either way
// the new file replaces the target in one rename, so an earlier file of
// that name stays intact until then.
//
// The target as a user would expect it: a write-protected file is refused;
// a replaced file keeps its permissions (a new one gets 0666 less the
// umask); a symbolic link is written through (the file it leads to is
// replaced and the link is kept). A target that exists and is not a
// regular file (a device, a pipe) is written directly. Every failure of
// the file system throws FileError naming the caller's path.
//
// Setting ETIQUETAS_NAMED_TEMP_FILE=1 in the environment forces the named
// temporary file, so that path can be tested on file systems that have
// unnamed ones.
class StagedFile {
 public:
  // NamedOnly: the hidden named file even where unnamed ones exist.
  enum class Naming { Any, NamedOnly };
  static StagedFile toPath(const std::string& path, Naming naming = Naming::Any);

  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void write(std::string_view bytes);
  // Makes the file complete on disk under its name.
  void commit();
  int64_t bytesWritten() const { return m_written; }
  // A path by which a library that opens its output itself reaches the
  // file being staged: /proc/self/fd/N of the unnamed file, else the
  // hidden named one; empty for a target written directly. The library
  // writes through its own descriptor; commit() still names the file.
  std::string stagingPath() const;

 private:
  enum class Staging { Direct, Unnamed, Named };
  StagedFile();
  // Opens the file that becomes the target; `earlier`: the target's status
  // when it exists.
  void openStaging(const struct stat* earlier, Naming naming);
  void nameUnnamed();
  void renameIntoPlace(const std::string& from);
  void discard() noexcept;

  std::FILE* m_file = nullptr;
  std::string m_path;    // as the caller gave it, for messages
  std::string m_target;  // the file that gets replaced: links resolved
  bool m_targetExists = false;
  Staging m_staging = Staging::Direct;
  std::string m_tempPath;  // the named temporary file, while it exists
  std::unique_ptr<RemoveOnSignal> m_removeOnSignal;
  int64_t m_written = 0;
};

}  // namespace etq
