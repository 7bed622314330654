/*
 * Tests the embedded engine's folder of SQLite files, one per schema. createEmbedded lays the
 * folder out and refuses to overwrite it. openEmbedded must refuse a missing, foreign, incomplete,
 * empty or damaged folder with a DatabaseUnavailable message naming the folder or file.
 * ForeignWriter plays another program holding an exclusive lock, used to check that opening waits
 * up to busyTimeoutMs and that a statement blocked by the lock names the locked file. openError
 * returns a refused open's message, or an empty string when the open succeeds.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "base/Errors.h"
#include "engine/EmbeddedFolder.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

std::string openError(const std::string& folder, const EmbeddedOptions& options = {}) {
  try {
    openEmbedded(folder, options);
  } catch (const DatabaseUnavailable& e) {
    return e.what();
  }
  return "";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Another program's connection to one file of the folder, holding the
// exclusive lock a writer takes while it commits: nobody may read the file.
class ForeignWriter {
 public:
  // BEGIN EXCLUSIVE takes the lock at once rather than at the first write; the expectation fails
  // the test if it cannot.
  explicit ForeignWriter(const std::string& file) {
    sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Commits before closing. If release already ran, the second COMMIT has no transaction to end
  // and its result is not checked.
  ~ForeignWriter() {
    release();
    sqlite3_close(m_db);
  }
  void release() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite3* m_db = nullptr;
};

using Clock = std::chrono::steady_clock;

int64_t millisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(EmbeddedFolder, CreateMakesOneFilePerSchemaAndRefusesToOverwrite) {
  test::TempDir dir;
  const std::string folder = dir / "db";
  createEmbedded(folder, "pw");
  EXPECT_EQ(test::fileNames(folder),
            (std::vector<std::string>{"main.sqlite", "velor.sqlite", "velor_fin.sqlite",
                                      "velor_fis.sqlite", "velor_mat.sqlite", "velor_pcp.sqlite",
                                      "velor_pec.sqlite", "velor_ven.sqlite"}));
  // A second create on the same folder must throw, and the first folder must still open.
  EXPECT_THROW(createEmbedded(folder, "pw"), DatabaseError);
  EXPECT_NO_THROW(openEmbedded(folder, {}));
}

TEST(EmbeddedFolder, MissingFolderIsNamedAndNotCreated) {
  test::TempDir dir;
  const std::string folder = dir / "nowhere";
  const std::string msg = openError(folder);
  EXPECT_NE(msg.find(folder), std::string::npos) << msg;
  // Opening a missing folder must not create it as a side effect.
  EXPECT_FALSE(fs::exists(folder));
}

TEST(EmbeddedFolder, FolderThatIsNotADatabaseIsLeftAlone) {
  test::TempDir dir;
  std::ofstream(dir / "notes.txt") << "hello";
  const std::string msg = openError(dir.str());
  EXPECT_NE(msg.find(dir.str()), std::string::npos) << msg;
  // The folder keeps only the file it had, with no schema files written into it.
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"notes.txt"});
}

TEST(EmbeddedFolder, MissingSchemaFileIsReportedNotRecreated) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  // One schema file is deleted after create; the open must name it and must not make a new empty
  // one.
  fs::remove(dir.path() / "velor_pcp.sqlite");
  const std::string msg = openError(dir.str());
  EXPECT_NE(msg.find("velor_pcp.sqlite"), std::string::npos) << msg;
  EXPECT_FALSE(fs::exists(dir.path() / "velor_pcp.sqlite"));
}

TEST(EmbeddedFolder, DamagedFileIsNamed) {
  for (const char* file : {"main.sqlite", "velor_ven.sqlite"}) {
    test::TempDir dir;
    createEmbedded(dir.str(), "pw");
    // 4096 bytes of 'z' replace the whole file, so nothing in it reads as SQLite. This is tried
    // for the main file and for a schema file.
    std::ofstream(dir / file, std::ios::trunc) << std::string(4096, 'z');
    const std::string msg = openError(dir.str());
    EXPECT_NE(msg.find(file), std::string::npos) << msg;
  }
}

TEST(EmbeddedFolder, AnEmptySqliteMainFileIsNotOurs) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  // A zero-byte main file must be refused rather than taken as a fresh database.
  std::ofstream(dir / "main.sqlite", std::ios::trunc) << "";
  const std::string msg = openError(dir.str());
  EXPECT_NE(msg.find("main.sqlite"), std::string::npos) << msg;
}

// SQLite takes an empty file for an empty database; every query would then
// fail with "no such table".
TEST(EmbeddedFolder, AnEmptySchemaFileIsNamedAtOpen) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  std::ofstream(dir / "velor_ven.sqlite", std::ios::trunc) << "";
  const std::string msg = openError(dir.str());
  EXPECT_TRUE(contains(msg, "Empty or damaged schema file " + (dir / "velor_ven.sqlite"))) << msg;
}

TEST(EmbeddedFolder, ALockedFileIsWaitedForThenNamedAsLocked) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  ForeignWriter writer(dir / "velor_ven.sqlite");
  EmbeddedOptions options;
  // The open must wait at least about 300 ms (250 leaves timer slack) and then report the wait as
  // 0.3 s.
  options.busyTimeoutMs = 300;
  const auto start = Clock::now();
  const std::string msg = openError(dir.str(), options);
  EXPECT_GE(millisecondsSince(start), 250);
  EXPECT_TRUE(contains(msg, "Database file " + (dir / "velor_ven.sqlite") +
                                " is locked by another program (waited 0.3 s for it)"))
      << msg;
  // A lock is reported as a lock and is not mistaken for damage.
  EXPECT_FALSE(contains(msg, "Damaged")) << msg;
}

TEST(EmbeddedFolder, ALockReleasedWhileWaitingLetsTheOpenSucceed) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  ForeignWriter writer(dir / "velor_pcp.sqlite");
  // Releases the lock after 200 ms, inside the default busy timeout the open uses, so the open
  // must succeed.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    writer.release();
  });
  EXPECT_NO_THROW(openEmbedded(dir.str(), {}));
  later.join();
}

TEST(EmbeddedFolder, AStatementOnALockedFileNamesTheFile) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  EmbeddedOptions options;
  options.busyTimeoutMs = 200;
  auto conn = openEmbedded(dir.str(), options);
  // The lock is taken after the open, so the failure must come from running the statement.
  ForeignWriter writer(dir / "velor_ven.sqlite");
  auto stmt = conn->prepare("SELECT COUNT(*) FROM VELOR_VEN.ROMANEIO");
  try {
    stmt->run(Statement::Mode::Rows);
    FAIL() << "expected the lock to stop the statement";
  } catch (const DatabaseUnavailable& e) {
    const std::string msg = e.what();
    EXPECT_TRUE(contains(
        msg, "Database file " + (dir / "velor_ven.sqlite") + " is locked by another program"))
        << msg;
  }
}

// A damaged page shows only when a statement reads it: the message names
// the file, since SQLite's own does not.
TEST(EmbeddedFolder, AMalformedFileIsNamedWhenAStatementReadsIt) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  {
    auto conn = openEmbedded(dir.str(), {});
    // 500 rows of 1000 'x' characters each, about 500 KB, make the file span more than 100 pages
    // of 4096 bytes.
    conn->executeScript(
        "CREATE TABLE VELOR_PCP.LARGE (X TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO VELOR_PCP.LARGE SELECT printf('%.1000c', 'x') FROM n;");
  }
  const std::string file = dir / "velor_pcp.sqlite";
  ASSERT_GT(fs::file_size(file), 100u * 4096);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites 40 pages starting at byte 50 × 4096 = 204800, well inside the file. The header is
    // left intact, so the open still succeeds.
    f.seekp(50 * 4096);
    f << std::string(40 * 4096, 'z');
  }
  auto conn = openEmbedded(dir.str(), {});
  auto stmt = conn->prepare("SELECT max(length(X)) FROM VELOR_PCP.LARGE");
  try {
    stmt->run(Statement::Mode::Rows);
    FAIL() << "expected the damage to show";
  } catch (const DatabaseUnavailable& e) {
    const std::string msg = e.what();
    // The message is exact: the file's full path followed by SQLite's own text.
    EXPECT_EQ(msg, "Damaged database file " + file + ": database disk image is malformed");
  }
}

}  // namespace
}  // namespace etq
