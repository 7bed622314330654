#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "base/FileError.h"

// What every writer that replaces a file by name needs to know about its
// target before it stages the new bytes.
namespace etq {

// Throws FileError "<action's words> <path>: <cause>".
[[noreturn]] void failOnFile(FileAction action, const std::string& path, int err);
// Throws FileError "Cannot create a file in <folder>: <cause>", for `file`.
[[noreturn]] void failInFolder(const std::string& file, const std::string& folder, int err);

// The folder a path names a file in ("." for a bare name).
std::string folderOf(const std::string& path);

// The process's umask, read without changing it for good.
mode_t currentUmask();

// The name a chain of symbolic links ends at (the name itself when it is
// no link); the file there may not exist yet. A circle of links fails.
std::string throughLinks(const std::string& path);

// A file nobody may write is not replaced behind its owner's back, even by
// a user whose rights would allow it.
void refuseWriteProtected(const std::string& path, const struct stat& st);

// Where the bytes for a path go: a new file (where a dangling link leads),
// a device or pipe written in place, or an existing file replaced beside
// itself (links resolved, write protection refused).
struct FileTarget {
  enum class Kind { New, Device, Existing };
  Kind kind;
  std::string path;        // the file written or replaced
  struct stat earlier {};  // Existing only: the file being replaced
};
FileTarget resolveTarget(const std::string& path);

// A replacement stays its owner's where this user may do that, and keeps
// the permissions of the file it replaces.
void keepOwnerAndMode(int fd, const struct stat& earlier);

// Makes a new name in `folder` durable.
void syncFolder(const std::string& folder);

}  // namespace etq
