// A file written by name that appears only when complete, with the
// export files' rules for the target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "xlsx/NamedStagedFile.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's contents, creating it when absent.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Permission bits only. A failed stat leaves the zeroed struct, so the result is 0.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Each case with the unnamed staging file and with the named one that
// stands in for it where the file system has no unnamed files.
class StagedFileTest : public testing::TestWithParam<bool> {
 protected:
  // The variable is set before the test body builds its NamedStagedFile, which is why it is done
  // here. TearDown clears it so the next parameter starts without it.
  void SetUp() override {
    if (GetParam()) setenv("ETIQUETAS_NAMED_TEMP_FILE", "1", 1);
  }
  void TearDown() override { unsetenv("ETIQUETAS_NAMED_TEMP_FILE"); }

  // dir is declared before target so that it exists when target is built from it.
  test::TempDir dir;
  std::string target = dir / "book.xlsx";
};

// Until commit, the target keeps its old bytes; after it, the target holds what was written to the
// staging path.
TEST_P(StagedFileTest, AppearsOnlyOnCommit) {
  spit(target, "earlier");
  {
    NamedStagedFile file(target);
    spit(file.stagingPath(), "new");
    // Unnamed, the file being written has no name in the folder at all.
    const std::vector<std::string> hidden = test::hiddenFiles(dir.str());
    if (GetParam()) {
      EXPECT_EQ(fs::path(file.stagingPath()).parent_path(), dir.path());
      EXPECT_EQ(hidden.size(), 1u);
    } else {
      // hidden.front() is only evaluated when the expectation fails, that is, when hidden is not
      // empty.
      EXPECT_TRUE(hidden.empty()) << hidden.front();
      EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"book.xlsx"});
    }
    EXPECT_EQ(slurp(target), "earlier");
    file.commit();
  }
  EXPECT_EQ(slurp(target), "new");
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

// Leaving scope without commit creates no target and leaves no staging file behind.
TEST_P(StagedFileTest, DroppedUncommittedLeavesNothing) {
  {
    NamedStagedFile file(target);
    spit(file.stagingPath(), "half");
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

// A replaced file keeps its 0640. A new file gets 0644, which is what 0666 gives under the 022
// umask set here.
TEST_P(StagedFileTest, KeepsThePermissionsOfTheFileItReplaces) {
  spit(target, "earlier");
  ::chmod(target.c_str(), 0640);
  NamedStagedFile file(target);
  spit(file.stagingPath(), "new");
  file.commit();
  EXPECT_EQ(modeOf(target), 0640u);

  // The umask is fixed for a predictable mode and restored once the file exists.
  const mode_t mask = ::umask(022);
  const std::string fresh = dir / "fresh.xlsx";
  NamedStagedFile created(fresh);
  created.commit();
  ::umask(mask);
  EXPECT_EQ(modeOf(fresh), 0644u);
}

// The link stays a link, and the file it points to receives the new bytes.
TEST_P(StagedFileTest, WritesThroughALinkAndKeepsIt) {
  spit(target, "earlier");
  const std::string link = dir / "link.xlsx";
  fs::create_symlink("book.xlsx", link);
  NamedStagedFile file(link);
  spit(file.stagingPath(), "new");
  file.commit();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(target), "new");
}

// A read-only file, a folder, a path in a missing folder and an empty path each throw at
// construction. The read-only file keeps its bytes and no staging file remains.
TEST_P(StagedFileTest, RefusesWhatItMustNotReplace) {
  spit(target, "earlier");
  ::chmod(target.c_str(), 0444);
  EXPECT_THROW(NamedStagedFile{target}, IoError);
  EXPECT_EQ(slurp(target), "earlier");
  EXPECT_THROW(NamedStagedFile{dir.str()}, IoError);
  EXPECT_THROW(NamedStagedFile{dir / "missing/book.xlsx"}, IoError);
  EXPECT_THROW(NamedStagedFile{""}, IoError);
  EXPECT_TRUE(test::hiddenFiles(dir.str()).empty());
}

// For a character device, staging happens outside /dev. Commit then writes into the device instead
// of renaming over it, so /dev/null stays a device and the staging file is gone.
TEST_P(StagedFileTest, ADeviceIsWrittenNotReplaced) {
  NamedStagedFile file("/dev/null");
  EXPECT_NE(fs::path(file.stagingPath()).parent_path(), fs::path("/dev"));
  spit(file.stagingPath(), "bytes");
  const std::string staging = file.stagingPath();
  file.commit();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(staging));
}

// The suffix shows which staging kind a test ran with.
std::string stagingName(const testing::TestParamInfo<bool>& param) {
  return param.param ? "NamedTempFile" : "Unnamed";
}

INSTANTIATE_TEST_SUITE_P(Staging, StagedFileTest, testing::Bool(), stagingName);

}  // namespace
}  // namespace etq
