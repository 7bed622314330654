#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/SignalCleanup.h"
#include "engine/EmbeddedFolder.h"
#include "engine/sqlite/EmbeddedFiles.h"
#include "engine/sqlite/FolderLock.h"

namespace etq {

namespace fs = std::filesystem;

// Where the new database is built and how it takes the folder's place.
enum class EmbeddedPlacement {
  NewFolder,   // the folder is missing: built beside it, then named
  IntoFolder,  // the folder holds no database: built in it, files moved up
  Replace,     // built beside it, then swapped with it
};

namespace {

using sqlite::isEmbeddedFileName;

// The hidden folder a build fills inside a folder without a database.
constexpr const char* kInsidePrefix = ".etiquetas-new-";

std::string withCause(const std::string& what, int err) {
  return what + ": " + englishErrorText(err);
}

// The folder the user named, absolute; through a symbolic link, the folder
// it leads to (the database goes there, and the link stays).
fs::path resolvedFolder(const std::string& folder) {
  if (folder.empty()) throw DatabaseError("No database folder given");
  fs::path path = fs::absolute(fs::path(folder)).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();  // "db/"
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    path = fs::canonical(path, ec);
    if (ec) throw DatabaseError("The link " + folder + " leads to no folder");
  }
  if (!path.has_filename()) throw DatabaseError("A database cannot take the place of " + folder);
  return path;
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

// The entries of `dir` whose names `keep` accepts; none when it cannot be read.
template <typename Keep>
std::vector<fs::path> entriesOf(const fs::path& dir, Keep keep) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (keep(it->path().filename().string())) found.push_back(it->path());
  return found;
}

void removeDatabaseFiles(const fs::path& dir) {
  for (const auto& file : entriesOf(dir, isEmbeddedFileName)) ::unlink(file.c_str());
}

// Removes a build: its database files, then the folder, which stays when
// anything else is in it (never someone's file).
void removeBuild(const fs::path& dir) noexcept {
  removeDatabaseFiles(dir);
  ::rmdir(dir.c_str());
}

bool renameWithout(const fs::path& from, const fs::path& to, unsigned flags) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0;
}

// What is not a database file moves from `from` into `to`, unless `to`
// has a file of that name.
void moveOtherFiles(const fs::path& from, const fs::path& to) noexcept {
  auto other = [](const std::string& name) { return !isEmbeddedFileName(name); };
  for (const auto& entry : entriesOf(from, other))
    renameWithout(entry, to / entry.filename(), RENAME_NOREPLACE);
}

// Makes a rename in `dir` durable.
void syncFolder(const fs::path& dir) noexcept {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new folder in `where`, named `prefix` and six random letters.
fs::path makeWorkFolder(const fs::path& where, const std::string& prefix, mode_t mode) {
  std::random_device random;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const fs::path path = where / name;
    if (::mkdir(path.c_str(), mode) == 0) return path;
    if (errno != EEXIST)
      throw DatabaseError(withCause("Cannot create a folder in " + where.string(), errno));
  }
  throw DatabaseError("Cannot find a free name for a folder in " + where.string());
}

// What a killed build left. Beside the folder: a build, or once swapped
// the old database with the folder's other files, which go to the folder.
// In the folder: a build whose files were being moved up; unless
// main.sqlite, moved last, got there, the files it moved go too.
void clearLeftovers(const fs::path& target, const std::string& besidePrefix) {
  auto besideOurs = [&](const std::string& name) { return name.starts_with(besidePrefix); };
  for (const auto& left : entriesOf(target.parent_path(), besideOurs)) {
    if (!isFolder(left)) continue;
    if (isFolder(target)) moveOtherFiles(left, target);
    removeBuild(left);
  }
  if (!isFolder(target)) return;
  auto insideOurs = [](const std::string& name) { return name.starts_with(kInsidePrefix); };
  for (const auto& left : entriesOf(target, insideOurs)) {
    if (!isFolder(left)) continue;
    removeBuild(left);
    std::error_code ec;
    if (!fs::exists(target / "main.sqlite", ec)) removeDatabaseFiles(target);
  }
}

// Throws when the folder holds a database that may not be replaced.
EmbeddedPlacement placementFor(const fs::path& target, const std::string& folder, bool replace) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(target, ec))) return EmbeddedPlacement::NewFolder;
  if (!isFolder(target)) throw DatabaseError("Not a folder: " + folder);
  const auto files = entriesOf(target, isEmbeddedFileName);
  if (files.empty()) return EmbeddedPlacement::IntoFolder;
  if (!replace) {
    if (fs::exists(target / "main.sqlite", ec))
      throw DatabaseError("Folder already holds a database: " + folder);
    throw DatabaseError("Folder already holds database files: " +
                        (fs::path(folder) / files.front().filename()).string());
  }
  struct stat folderStat {
  }, parentStat{};
  if (::stat(target.c_str(), &folderStat) == 0 &&
      ::stat(target.parent_path().c_str(), &parentStat) == 0 &&
      folderStat.st_dev != parentStat.st_dev)
    throw DatabaseError(folder + " is a mount point, which a new folder cannot take the place of");
  return EmbeddedPlacement::Replace;
}

// The build takes the missing folder's name.
void nameNewFolder(const fs::path& work, const fs::path& target, const std::string& shown) {
  if (!renameWithout(work, target, RENAME_NOREPLACE)) {
    const int err = errno;
    throw DatabaseError(withCause("Cannot name the new database " + shown, err));
  }
  syncFolder(target.parent_path());
}

// The build's files go up into the folder, main.sqlite last: until it is
// there, there is no database. A move that fails takes back the others.
void moveIntoFolder(const fs::path& work, const fs::path& target, const std::string& shown) {
  std::vector<std::string> files;
  for (const auto& s : embeddedSchemas()) files.emplace_back(s.file);
  files.emplace_back("main.sqlite");
  for (size_t i = 0; i < files.size(); ++i) {
    if (renameWithout(work / files[i], target / files[i], RENAME_NOREPLACE)) continue;
    const int err = errno;
    while (i-- > 0) renameWithout(target / files[i], work / files[i], RENAME_NOREPLACE);
    throw DatabaseError(withCause("Cannot move the new database into " + shown, err));
  }
  ::rmdir(work.c_str());
  syncFolder(target);
}

// The build and the folder change places in one step; then the folder's
// other files follow it, and the old database, now where the build was,
// goes.
void swapWithFolder(const fs::path& work, const fs::path& target, const std::string& shown) {
  if (!renameWithout(work, target, RENAME_EXCHANGE)) {
    const int err = errno;
    throw DatabaseError(withCause("Cannot put the new database in place of " + shown, err));
  }
  syncFolder(target.parent_path());
  moveOtherFiles(work, target);
  removeBuild(work);
}

}  // namespace

struct EmbeddedBuild::State {
  State(const std::string& shown, const fs::path& resolved)
      : folder(shown),
        target(resolved),
        besidePrefix("." + resolved.filename().string() + ".etiquetas-new-"),
        lock(makeParentFolder(resolved) / ("." + resolved.filename().string() + ".etiquetas-lock"),
             shown) {}

  ~State() {
    if (!placed && !work.empty()) removeBuild(work);
  }

  static fs::path makeParentFolder(const fs::path& target) {
    const fs::path parent = target.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) throw DatabaseError(withCause("Cannot create folder " + parent.string(), ec.value()));
    return parent;
  }

  std::string folder;  // as the user named it
  fs::path target;
  std::string besidePrefix;
  sqlite::FolderLock lock;
  EmbeddedPlacement placement = EmbeddedPlacement::NewFolder;
  fs::path work;
  std::string workText;
  std::unique_ptr<RemoveFolderOnSignal> removeOnSignal;
  bool placed = false;  // from here the work folder may hold the old database
};

EmbeddedBuild::EmbeddedBuild(const std::string& folder, const std::string& rolePassword,
                             bool replace)
    : m_state(std::make_unique<State>(folder, resolvedFolder(folder))) {
  clearLeftovers(m_state->target, m_state->besidePrefix);
  m_state->placement = placementFor(m_state->target, folder, replace);
  {
    SignalsHeld held;  // the folder is removed on a signal from its first moment
    if (m_state->placement == EmbeddedPlacement::IntoFolder) {
      m_state->work = makeWorkFolder(m_state->target, kInsidePrefix, 0700);
    } else {
      m_state->work = makeWorkFolder(m_state->target.parent_path(), m_state->besidePrefix, 0777);
    }
    m_state->removeOnSignal = std::make_unique<RemoveFolderOnSignal>(m_state->work.string());
  }
  m_state->workText = m_state->work.string();
  if (m_state->placement == EmbeddedPlacement::Replace) {
    // The new folder is the old one to its users: same permissions and,
    // where this user may give it, the same owner.
    struct stat old {};
    if (::stat(m_state->target.c_str(), &old) == 0) {
      ::chmod(m_state->work.c_str(), old.st_mode & 07777);
      if (::chown(m_state->work.c_str(), old.st_uid, old.st_gid) != 0) {
        // Not ours to give: the folder stays this user's.
      }
    }
  }
  sqlite::writeEmptyEmbedded(m_state->workText, rolePassword);
}

EmbeddedBuild::~EmbeddedBuild() = default;

const std::string& EmbeddedBuild::buildFolder() const { return m_state->workText; }

void EmbeddedBuild::commit() {
  SignalsHeld held;
  // From here the build's folder may hold the old database.
  m_state->removeOnSignal.reset();
  const fs::path& work = m_state->work;
  switch (m_state->placement) {
    case EmbeddedPlacement::NewFolder:
      nameNewFolder(work, m_state->target, m_state->folder);
      break;
    case EmbeddedPlacement::IntoFolder:
      moveIntoFolder(work, m_state->target, m_state->folder);
      break;
    case EmbeddedPlacement::Replace:
      swapWithFolder(work, m_state->target, m_state->folder);
      break;
  }
  m_state->placed = true;
}

}  // namespace etq
