#include "base/FileTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Errors.h"

namespace etq {

namespace fs = std::filesystem;

void failOnFile(const std::string& what, const std::string& path, int err) {
  throw IoError(what + " " + path + ": " + std::strerror(err));
}

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string throughLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code ec;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) failOnFile("Cannot follow the link", current, ec.value());
    current = next.is_absolute() ? next.string() : (fs::path(folderOf(current)) / next).string();
  }
  failOnFile("Cannot write", path, ELOOP);
}

void refuseWriteProtected(const std::string& path, const struct stat& st) {
  const bool anyWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (anyWriteBit && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return;
  if (anyWriteBit && errno != EACCES) failOnFile("Cannot write", path, errno);
  throw IoError("Cannot replace " + path + ": the file is write-protected");
}

}  // namespace etq
