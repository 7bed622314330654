// init-db and demo-db build the new database where nobody looks and put it
// in place only when complete: two runs at once, a full disk or a run
// killed in the middle leave the database that was there whole, and leave
// nothing else behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoFixture.h"
#include "Engines.h"
#include "ExportTestUtil.h"
#include "RunCommand.h"
#include "SignalledRun.h"
#include "TempDir.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

namespace fs = std::filesystem;
using test::TestEngine;

constexpr const char* kRefused = "Another etiquetas is creating";

struct Outcome {
  int status;
  std::string errors;
};

// etiquetas ARGS after the shell's `before`, with standard error kept.
Outcome runEtiquetas(const std::string& args, const std::string& before = "") {
  const test::CommandRun r =
      test::runCommand(before + "'" ETIQUETAS_BIN "' " + args + " 2>&1 >/dev/null");
  return {r.status, r.output};
}

int64_t boxesIn(Database& db) {
  Query q(db);
  q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
  q.open();
  return q.field(0).asInteger();
}

int64_t boxesInFolder(const std::string& folder) {
  Database db("REPLACE_TEST_FOLDER");
  db.setDriverName("SQLITE");
  db.setParams(test::embeddedParams(folder));
  return boxesIn(db);
}

// A database of either engine, filled with a demo of `boxes` boxes.
class Replace : public testing::TestWithParam<TestEngine> {
 protected:
  bool embedded() const { return GetParam() == TestEngine::Sqlite; }
  std::string place() const { return (embedded() ? "'" : "--pg '") + m_database.location() + "'"; }
  std::string demo(int64_t boxes) const {
    return "demo-db " + place() + " --replace --boxes " + std::to_string(boxes);
  }
  int64_t boxes() const {
    Database db("REPLACE_TEST");
    m_database.configure(db);
    return boxesIn(db);
  }
  // The folder that holds the embedded database: nothing else may be left
  // in it.
  fs::path parent() const { return fs::path(m_database.location()).parent_path(); }

  void SetUp() override {
    ASSERT_EQ(statusOf(demo(100)), 0);
    if (embedded()) std::ofstream(m_database.location() + "/notes.txt") << "mine";
  }
  int statusOf(const std::string& args) const { return runEtiquetas(args).status; }
  // The database holds `expected` boxes, and the folder its other file.
  void expectWhole(int64_t expected) const {
    EXPECT_EQ(boxes(), expected);
    if (!embedded()) return;
    EXPECT_EQ(test::readAll(m_database.location() + "/notes.txt"), "mine");
    EXPECT_EQ(test::fileNames(parent()), std::vector<std::string>{"db"});
  }

  test::FreshDatabase m_database{GetParam()};
  test::TempDir m_logs;
};

// One run builds; the other is refused at once, or runs after it: never
// does either destroy what the other made.
TEST_P(Replace, TwoRunsAtOnceLeaveOneWholeDatabase) {
  for (int round = 0; round < 3; ++round) {
    std::string both;
    for (const char* run : {"1", "2"})
      both += "('" ETIQUETAS_BIN "' " + demo(20000) + " >/dev/null 2>'" + m_logs / run +
              ".err'; echo $? >'" + m_logs / run + ".status') & ";
    test::runCommand(both + "wait");
    int succeeded = 0;
    for (const char* run : {"1", "2"}) {
      const std::string status = test::readAll(m_logs / run + ".status");
      const std::string errors = test::readAll(m_logs / run + ".err");
      if (status == "0\n") {
        ++succeeded;
        continue;
      }
      EXPECT_EQ(status, "1\n") << errors;
      EXPECT_NE(errors.find(kRefused), std::string::npos) << errors;
      EXPECT_NE(errors.find("(left as it was)"), std::string::npos) << errors;
    }
    EXPECT_GE(succeeded, 1);
    expectWhole(20000);
  }
}

// Waits until the process has a file in `folder` past `size` bytes open:
// the demo is being filled.
void waitUntilFilling(pid_t pid, const fs::path& folder, uintmax_t size) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
      const fs::path target = fs::read_symlink(fd.path(), ec);
      struct stat st {};
      if (!ec && target.string().starts_with(folder.string() + "/") &&
          ::stat(fd.path().c_str(), &st) == 0 && static_cast<uintmax_t>(st.st_size) > size)
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ADD_FAILURE() << "the demo was never being filled";
}

// On the server the build is one transaction, in which inserts run.
void waitUntilInserting(const test::FreshDatabase& database) {
  Database db("REPLACE_TEST_WATCH");
  database.configure(db);
  Query q(db);
  q.setSql(
      "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
      "pid <> pg_backend_pid() AND query ILIKE 'INSERT%'");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    q.open();
    const bool inserting = q.field(0).asInteger() > 0;
    q.close();
    if (inserting) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ADD_FAILURE() << "the demo was never being filled";
}

// However the run ends, the database that was there stays whole; in a
// folder, what SIGKILL leaves (no handler can run) is cleared by the next
// run, and SIGTERM leaves nothing.
TEST_P(Replace, ARunKilledInTheMiddleLeavesTheDatabaseThatWasThere) {
  for (int signal : {SIGKILL, SIGTERM}) {
    if (!embedded() && signal != SIGKILL) continue;
    std::vector<std::string> args{"demo-db", "--replace", "--boxes", "3000000"};
    if (embedded()) {
      args.push_back(m_database.location());
    } else {
      args.push_back("--pg");
      args.push_back(m_database.location());
    }
    const pid_t pid = test::startWithDefaultSignals(ETIQUETAS_BIN, args, {signal, false});
    if (embedded())
      waitUntilFilling(pid, parent(), 1 << 20);
    else
      waitUntilInserting(m_database);
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << sigabbrev_np(signal);
    EXPECT_EQ(boxes(), 100) << sigabbrev_np(signal);
    if (!embedded()) continue;
    // No handler runs on SIGKILL: its leftovers wait for the next run.
    const size_t left = test::fileNames(parent()).size();
    EXPECT_EQ(left, signal == SIGTERM ? 1u : 3u) << sigabbrev_np(signal);
    ASSERT_EQ(statusOf(demo(100)), 0);
    expectWhole(100);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Replace, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// A small file system of its own, mounted while the object lives (root only).
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& size) {
    m_mounted = ::geteuid() == 0 &&
                ::mount("tmpfs", m_dir.str().c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (m_mounted) ::umount2(m_dir.str().c_str(), MNT_DETACH);
  }
  bool mounted() const { return m_mounted; }
  std::string operator/(const std::string& name) const { return m_dir / name; }
  const fs::path& path() const { return m_dir.path(); }

 private:
  test::TempDir m_dir;
  bool m_mounted = false;
};

// A replacement that runs out of room fails in the middle of the fill:
// briefly, saying why, with the old database whole and no stray file.
void expectFailedForWantOfRoom(const Outcome& r, const std::string& folder,
                               const fs::path& parent) {
  EXPECT_EQ(r.status, 1) << r.errors;
  EXPECT_NE(r.errors.find("Cannot create the demo database in " + folder + " (left as it was): "),
            std::string::npos)
      << r.errors;
  // The bulk insert it stopped at is named, not quoted whole.
  EXPECT_NE(r.errors.find("Statement: INSERT INTO VELOR_"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(" more characters]"), std::string::npos) << r.errors;
  EXPECT_LT(r.errors.size(), 600u) << r.errors;
  EXPECT_EQ(boxesInFolder(folder), 300);
  EXPECT_EQ(test::fileNames(parent), std::vector<std::string>{"db"});
}

TEST(ReplaceEmbedded, AFullDiskLeavesTheDatabaseThatWasThere) {
  const SmallFileSystem disk("700k");
  if (!disk.mounted()) GTEST_SKIP() << "a small file system needs root";
  const std::string folder = disk / "db";
  ASSERT_EQ(runEtiquetas("demo-db '" + folder + "' --boxes 300").status, 0);
  const Outcome r = runEtiquetas("demo-db '" + folder + "' --boxes 20000 --replace");
  EXPECT_NE(r.errors.find("database or disk is full"), std::string::npos) << r.errors;
  expectFailedForWantOfRoom(r, folder, disk.path());
}

TEST(ReplaceEmbedded, AFileSizeLimitLeavesTheDatabaseThatWasThere) {
  const test::TempDir dir;
  const std::string folder = dir / "db";
  ASSERT_EQ(runEtiquetas("demo-db '" + folder + "' --boxes 300").status, 0);
  // Past 1 MiB a write fails (EFBIG) instead of ending the program.
  const Outcome r = runEtiquetas("demo-db '" + folder + "' --boxes 20000 --replace",
                                 "trap '' XFSZ; ulimit -f 2048; ");
  expectFailedForWantOfRoom(r, folder, dir.path());
}

struct Placement {
  const char* what;
  std::string before;  // shell commands in the test's folder first
  const char* args;
  const char* folder;  // the database's, in the test's folder
  int status;
  const char* message;             // part of standard error
  std::vector<std::string> files;  // in the folder after
};

// Where the folder is missing or empty, the new database is simply put
// there; where it holds one, only --replace takes its place, keeping the
// folder's other files, its permissions and a link that leads to it.
TEST(ReplaceEmbedded, TheNewDatabaseTakesItsPlaceAndNothingElse) {
  const std::vector<std::string> database = {
      "main.sqlite",      "velor.sqlite",     "velor_fin.sqlite", "velor_fis.sqlite",
      "velor_mat.sqlite", "velor_pcp.sqlite", "velor_pec.sqlite", "velor_ven.sqlite"};
  auto with = [&](const std::string& other) {
    std::vector<std::string> files = database;
    files.insert(files.begin(), other);
    std::sort(files.begin(), files.end());
    return files;
  };
  const std::string init = "'" ETIQUETAS_BIN "' init-db db >/dev/null && echo x >db/notes.txt";
  const std::string journal = "mkdir db && echo x >db/velor_pcp.sqlite-journal";
  const Placement cases[] = {
      {"a missing folder", "", "init-db db", "db", 0, "", database},
      {"a missing folder's missing parent", "", "init-db sub/db", "sub/db", 0, "", database},
      {"an empty folder", "mkdir db", "init-db db", "db", 0, "", database},
      {"a folder of other files", "mkdir db && echo x >db/notes.txt", "init-db db", "db", 0, "",
       with("notes.txt")},
      {"a database", init, "init-db db", "db", 1, "Folder already holds a database: db",
       with("notes.txt")},
      {"a database, replaced", init, "init-db db --replace", "db", 0, "", with("notes.txt")},
      {"a stray journal",
       journal,
       "init-db db",
       "db",
       1,
       "Folder already holds database files: db/velor_pcp.sqlite-journal",
       {"velor_pcp.sqlite-journal"}},
      {"a stray journal, replaced", journal, "init-db db --replace", "db", 0, "", database},
      {"a file", "echo x >db", "init-db db --replace", "db", 1, "Not a folder: db", {}},
  };

  for (const auto& c : cases) {
    const test::TempDir dir;
    const std::string cd = "cd '" + dir.str() + "' && ";
    ASSERT_EQ(test::runCommand(cd + (c.before.empty() ? "true" : c.before)).status, 0) << c.what;
    const Outcome r = runEtiquetas(c.args, cd);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.what << r.errors;
    const fs::path folder = dir.path() / c.folder;
    if (fs::is_directory(folder)) {
      EXPECT_EQ(test::fileNames(folder), c.files) << c.what;
    }
    if (c.status == 0) {
      EXPECT_NO_THROW(boxesInFolder(folder.string())) << c.what;
    }
    // Nothing of the build is left beside the folder or in it.
    for (const auto& name : test::fileNames(dir.path()))
      EXPECT_TRUE(name == "db" || name == "sub") << c.what << ": " << name;
  }
}

TEST(ReplaceEmbedded, AReplacedFolderKeepsItsPermissionsAndTheLinkToIt) {
  const test::TempDir dir;
  ASSERT_EQ(runEtiquetas("demo-db '" + dir / "real" + "' --boxes 100").status, 0);
  fs::create_directory_symlink("real", dir.path() / "link");
  fs::permissions(dir.path() / "real", fs::perms(0750));
  ASSERT_EQ(runEtiquetas("demo-db '" + dir / "link" + "' --boxes 300 --replace").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  EXPECT_EQ(boxesInFolder(dir / "link"), 300);
  EXPECT_EQ(fs::status(dir.path() / "real").permissions() & fs::perms::all, fs::perms(0750));
  EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"link", "real"}));
}

}  // namespace
}  // namespace etq
