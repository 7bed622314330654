/*
 * Helpers a writer uses to decide where replacement bytes go and to fail with FileError.
 * resolveTarget stats the named path. It resolves symbolic links with throughLinks, refuses
 * write-protected files, and checks that the link chain still ends at the file it stat'ed. After
 * staging, keepOwnerAndMode copies the earlier file's owner and permissions, and syncFolder makes
 * a new name in a folder durable.
 */
#include "base/FileTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/Errors.h"

namespace etq {

namespace fs = std::filesystem;

void failOnFile(FileAction action, const std::string& path, int err) {
  throw FileError(action, path, err);
}

void failInFolder(const std::string& file, const std::string& folder, int err) {
  // The failure keeps action Create and the user's file name; only what() names the folder.
  throw FileError(FileError(FileAction::Create, file, err),
                  "Cannot create a file in " + folder + ": " + englishErrorText(err));
}

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // Example: "report.txt" has an empty parent, so "." is returned; "/x/y.txt" gives "/x".
  return parent.empty() ? "." : parent.string();
}

mode_t currentUmask() {
  // umask can only be read by setting it, so the old mask is put straight back. Another thread
  // creating a file in between would see a mask of 0.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string throughLinks(const std::string& path) {
  std::string current = path;
  // After 40 links the chain is treated as a loop and fails with ELOOP.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A path that does not exist or is not a link ends the walk, so a dangling link's final name
    // is returned for creation.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code ec;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) failOnFile(FileAction::FollowLink, current, ec.value());
    // A relative link target is taken from the link's own folder. For example, /a/b pointing to c
    // continues at /a/c.
    current = next.is_absolute() ? next.string() : (fs::path(folderOf(current)) / next).string();
  }
  failOnFile(FileAction::Write, path, ELOOP);
}

void refuseWriteProtected(const std::string& path, const struct stat& st) {
  const bool anyWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  // AT_EACCESS checks with the effective user and group, the identity that will write the file.
  if (anyWriteBit && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return;
  if (anyWriteBit && errno != EACCES) failOnFile(FileAction::Write, path, errno);
  // A file with no write bits, or one that faccessat refuses with EACCES, is reported as
  // write-protected under Replace.
  throw FileError(FileAction::Replace, path, FileCause::WriteProtected);
}

FileTarget resolveTarget(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Only a missing file goes on to creation; any other stat error, such as EACCES on a folder,
    // fails the write.
    if (errno != ENOENT) failOnFile(FileAction::Write, path, errno);
    // A link that leads nowhere yet: the file is created where it leads.
    return {FileTarget::Kind::New, throughLinks(path)};
  }
  if (S_ISDIR(st.st_mode)) failOnFile(FileAction::Write, path, EISDIR);
  // Devices, pipes and other non-regular files skip the protection check and are written in place
  // by name.
  if (!S_ISREG(st.st_mode)) return {FileTarget::Kind::Device, path};
  refuseWriteProtected(path, st);
  // `st` describes the file stat followed the links to; throughLinks then walks the chain again
  // separately.
  FileTarget target{FileTarget::Kind::Existing, throughLinks(path), st};
  struct stat found {};
  // Device and inode must match what stat saw. If the link chain changed between the two walks,
  // the write fails with UnknownTarget rather than replacing some other file.
  if (::stat(target.path.c_str(), &found) != 0 || found.st_dev != st.st_dev ||
      found.st_ino != st.st_ino)
    throw FileError(FileAction::Write, path, FileCause::UnknownTarget);
  return target;
}

void keepOwnerAndMode(int fd, const struct stat& earlier) {
  // chown is tried only when the earlier file belongs to someone else; its failure is deliberately
  // not an error.
  if ((earlier.st_uid != ::geteuid() || earlier.st_gid != ::getegid()) &&
      ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0) {
    // Not allowed: the new file is this user's, like any file it creates.
  }
  ::fchmod(fd, earlier.st_mode & 0777);
}

// Opening the folder itself with O_DIRECTORY lets fsync flush its entries, so a renamed or created
// file's name survives a crash.
void syncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace etq
