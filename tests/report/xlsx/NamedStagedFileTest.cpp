// A file written by name that appears only when complete, with the
// export files' rules for the target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "report/xlsx/NamedStagedFile.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are on disk
// before the next line runs.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Keeps only the permission bits. The stat result is not checked, so a missing file gives 0.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Each test gets its own temporary directory. book.xlsx does not exist until a test writes it.
class StagedFileTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::string target = dir / "book.xlsx";
};

TEST_F(StagedFileTest, AppearsOnlyOnCommit) {
  spit(target, "earlier");
  {
    NamedStagedFile file(target);
    // The staging file lives in the target's own directory.
    EXPECT_EQ(fs::path(file.stagingPath()).parent_path(), dir.path());
    spit(file.stagingPath(), "new");
    // Until commit, the target still holds its old bytes.
    EXPECT_EQ(slurp(target), "earlier");
    file.commit();
  }
  EXPECT_EQ(slurp(target), "new");
  // No hidden staging file is left in the directory after commit.
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

TEST_F(StagedFileTest, DroppedUncommittedLeavesNothing) {
  {
    NamedStagedFile file(target);
    spit(file.stagingPath(), "half");
  }
  // Destroying the object without a commit creates no target and leaves no staging file.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

TEST_F(StagedFileTest, KeepsThePermissionsOfTheFileItReplaces) {
  spit(target, "earlier");
  ::chmod(target.c_str(), 0640);
  NamedStagedFile file(target);
  spit(file.stagingPath(), "new");
  file.commit();
  EXPECT_EQ(modeOf(target), 0640u);

  // With umask 022, a file created fresh is expected to get 0644. The old mask is restored
  // afterwards.
  const mode_t mask = ::umask(022);
  const std::string fresh = dir / "fresh.xlsx";
  NamedStagedFile created(fresh);
  created.commit();
  ::umask(mask);
  EXPECT_EQ(modeOf(fresh), 0644u);
}

TEST_F(StagedFileTest, WritesThroughALinkAndKeepsIt) {
  spit(target, "earlier");
  const std::string link = dir / "link.xlsx";
  // The link target is relative, so it resolves against the link's directory.
  fs::create_symlink("book.xlsx", link);
  NamedStagedFile file(link);
  spit(file.stagingPath(), "new");
  file.commit();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(target), "new");
}

TEST_F(StagedFileTest, RefusesWhatItMustNotReplace) {
  spit(target, "earlier");
  ::chmod(target.c_str(), 0444);
  // A read-only target, a directory, a path in a missing folder and an empty path are all refused
  // when the object is built, and nothing is left behind.
  EXPECT_THROW(NamedStagedFile{target}, IoError);
  EXPECT_EQ(slurp(target), "earlier");
  EXPECT_THROW(NamedStagedFile{dir.str()}, IoError);
  EXPECT_THROW(NamedStagedFile{dir / "missing/book.xlsx"}, IoError);
  EXPECT_THROW(NamedStagedFile{""}, IoError);
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

TEST_F(StagedFileTest, ADeviceIsWrittenNotReplaced) {
  NamedStagedFile file("/dev/null");
  // For a device, the staging file is made outside /dev. Commit writes the bytes into the device
  // and removes the staging file.
  EXPECT_NE(fs::path(file.stagingPath()).parent_path(), fs::path("/dev"));
  spit(file.stagingPath(), "bytes");
  const std::string staging = file.stagingPath();
  file.commit();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(staging));
}

}  // namespace
}  // namespace etq
