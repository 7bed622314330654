#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "DemoFixture.h"
#include "Engines.h"
#include "ExportTestUtil.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "base/Errors.h"
#include "base/FileError.h"
#include "base/StagedFile.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export/Exporter.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// The two ways a file is staged before it gets its name: unnamed
// (O_TMPFILE), and the named temporary file of file systems without it.
enum class Staging { Unnamed, Named };
void PrintTo(Staging s, std::ostream* os) { *os << (s == Staging::Unnamed ? "unnamed" : "named"); }

class StagedFiles : public testing::TestWithParam<Staging> {
 protected:
  void SetUp() override {
    if (GetParam() == Staging::Named) setenv("ETIQUETAS_NAMED_TEMP_FILE", "1", 1);
  }
  void TearDown() override { unsetenv("ETIQUETAS_NAMED_TEMP_FILE"); }
  std::string write(const std::string& path, const std::string& bytes) {
    StagedFile f = StagedFile::toPath(path);
    f.write(bytes);
    f.commit();
    return test::readAll(path);
  }
  static mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
  }
  test::TempDir dir;
};

TEST_P(StagedFiles, NameAppearsOnlyWhenComplete) {
  const std::string path = dir / "a.txt";
  StagedFile f = StagedFile::toPath(path);
  f.write("abc\r\n");
  EXPECT_FALSE(fs::exists(path));
  // Unnamed, nothing at all shows in the folder, so even SIGKILL leaves nothing.
  const auto whileWriting = test::fileNames(dir.path());
  if (GetParam() == Staging::Unnamed)
    EXPECT_TRUE(whileWriting.empty());
  else
    EXPECT_EQ(whileWriting.size(), 1u);
  f.commit();
  EXPECT_EQ(test::readAll(path), "abc\r\n");
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST_P(StagedFiles, AbandonedFileLeavesTheEarlierOneIntact) {
  const std::string path = dir / "a.txt";
  std::ofstream(path) << "earlier";
  {
    StagedFile f = StagedFile::toPath(path);
    f.write("half a reco");
  }
  EXPECT_EQ(test::readAll(path), "earlier");
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST_P(StagedFiles, ReplacesAnEarlierFile) {
  const std::string path = dir / "a.txt";
  std::ofstream(path) << "earlier, and longer than the new one";
  EXPECT_EQ(write(path, "new"), "new");
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"a.txt"});
}

// As cp refuses it: the file stays as it was, and so does its mode.
TEST_P(StagedFiles, AWriteProtectedFileIsRefused) {
  const std::string path = dir / "a.txt";
  std::ofstream(path) << "protected";
  ::chmod(path.c_str(), 0444);
  try {
    StagedFile::toPath(path);
    ADD_FAILURE() << "a write-protected file was opened for replacing";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find(path + ": the file is write-protected"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(test::readAll(path), "protected");
  EXPECT_EQ(modeOf(path), 0444u);
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST_P(StagedFiles, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  struct Case {
    mode_t earlier;  // 0: no earlier file
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {0600, 022, 0600}, {0640, 022, 0640}, {0664, 077, 0664},
      {0, 022, 0644},    {0, 077, 0600},    {0, 002, 0664},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "a.txt";
    fs::remove(path);
    if (c.earlier) {
      std::ofstream(path) << "earlier";
      ::chmod(path.c_str(), c.earlier);
    }
    const mode_t saved = ::umask(c.umask);
    write(path, "new");
    ::umask(saved);
    EXPECT_EQ(modeOf(path), c.expected)
        << std::oct << "earlier " << c.earlier << " umask " << c.umask;
  }
}

TEST_P(StagedFiles, AReplacedFileStaysItsOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged user can write another's file";
  const std::string path = dir / "a.txt";
  std::ofstream(path) << "earlier";
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  write(path, "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

// A link is written through: the file it leads to gets the bytes, in its
// own folder, and the link stays a link.
TEST_P(StagedFiles, ALinkIsWrittenThrough) {
  fs::create_directory(dir / "real");
  fs::create_directory(dir / "links");
  const std::string file = dir / "real/a.txt";
  std::ofstream(file) << "earlier";
  fs::create_symlink("../real/a.txt", dir / "links/relative");
  fs::create_symlink(dir / "links/relative", dir / "links/chain");
  fs::create_symlink("../real/new.txt", dir / "links/dangling");

  EXPECT_EQ(write(dir / "links/relative", "one"), "one");
  EXPECT_EQ(write(dir / "links/chain", "two"), "two");
  EXPECT_EQ(write(dir / "links/dangling", "three"), "three");

  EXPECT_EQ(test::readAll(file), "two");
  EXPECT_EQ(test::readAll(dir / "real/new.txt"), "three");
  for (const char* link : {"links/relative", "links/chain", "links/dangling"})
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  EXPECT_EQ(test::fileNames(dir / "real"), (std::vector<std::string>{"a.txt", "new.txt"}));
  EXPECT_EQ(test::fileNames(dir / "links"),
            (std::vector<std::string>{"chain", "dangling", "relative"}));
}

TEST_P(StagedFiles, ALinkToAProtectedFileOrInACircleIsRefused) {
  const std::string file = dir / "a.txt";
  std::ofstream(file) << "protected";
  ::chmod(file.c_str(), 0444);
  fs::create_symlink(file, dir / "link");
  fs::create_symlink(dir / "circle2", dir / "circle1");
  fs::create_symlink(dir / "circle1", dir / "circle2");
  EXPECT_THROW(StagedFile::toPath(dir / "link"), IoError);
  EXPECT_THROW(StagedFile::toPath(dir / "circle1"), IoError);
  EXPECT_EQ(test::readAll(file), "protected");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(test::fileNames(dir.path()),
            (std::vector<std::string>{"a.txt", "circle1", "circle2", "link"}));
}

// What a window needs to tell the user: what was being done, the file the
// caller named (never the staging name beside it) and the cause.
TEST_P(StagedFiles, AFailureTellsTheActionTheFileAndTheCause) {
  fs::permissions(dir.path(), fs::perms(0755));
  fs::create_directory(dir / "ro");
  fs::permissions(dir / "ro", fs::perms(0555));
  std::ofstream(dir / "protected.txt") << "protected";
  ::chmod((dir / "protected.txt").c_str(), 0444);
  const struct {
    std::string path;
    FileAction action;
    FileCause cause;
    int err;
    bool unprivileged;
  } cases[] = {
      {dir / "no/such/folder/x.txt", FileAction::Create, FileCause::System, ENOENT, false},
      {dir / "ro/x.txt", FileAction::Create, FileCause::System, EACCES, true},
      {dir / "protected.txt", FileAction::Replace, FileCause::WriteProtected, 0, false},
      {dir.str(), FileAction::Write, FileCause::System, EISDIR, false},
      {"/dev/full", FileAction::Write, FileCause::System, ENOSPC, false},
  };
  for (const auto& c : cases) {
    std::optional<test::FileAccessAsNobody> nobody;
    if (c.unprivileged) nobody.emplace();
    try {
      write(c.path, std::string(100000, 'x'));
      ADD_FAILURE() << c.path << " was written";
    } catch (const FileError& e) {
      EXPECT_EQ(e.action(), c.action) << e.what();
      EXPECT_EQ(e.path(), c.path) << e.what();
      EXPECT_EQ(e.cause(), c.cause) << e.what();
      EXPECT_EQ(e.error(), c.err) << e.what();
    }
  }
  fs::permissions(dir / "ro", fs::perms(0755));
  EXPECT_TRUE(test::fileNames(dir / "ro").empty());
  EXPECT_EQ(test::readAll(dir / "protected.txt"), "protected");
}

INSTANTIATE_TEST_SUITE_P(Both, StagedFiles, testing::Values(Staging::Unnamed, Staging::Named),
                         [](const testing::TestParamInfo<Staging>& param) {
                           return param.param == Staging::Unnamed ? "Unnamed" : "Named";
                         });

TEST(StagedFiles, MissingFolderFailsAtOnce) {
  test::TempDir dir;
  EXPECT_THROW(StagedFile::toPath(dir / "no/such/folder/x.txt"), IoError);
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(StagedFiles, FullDeviceFailsAndIsNotReplaced) {
  StagedFile f = StagedFile::toPath("/dev/full");
  std::string record(1000, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) f.write(record);
        f.commit();
      },
      IoError);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

class FailedExport : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, GetParam());
    std::ofstream(m_path) << "earlier file";
    m_job.selection.kind = BoxSelection::Kind::Romaneio;
    m_job.selection.romaneio = demo::kBulkManifest;
    m_job.path = m_path;
  }
  void expectEarlierFileIntact() {
    EXPECT_EQ(test::readAll(m_path), "earlier file");
    EXPECT_EQ(test::fileNames(m_dir.path()), std::vector<std::string>{"out.txt"});
  }
  test::TempDir m_dir;
  std::string m_path = m_dir / "out.txt";
  Database m_db{"FAILED_EXPORT_DB"};
  ExportJob m_job;
};

TEST_P(FailedExport, AFailureInTheMiddleLeavesNoHalfFile) {
  EXPECT_THROW(runExport(m_db, m_job,
                         [](int64_t n) {
                           if (n == 500) throw Error("stopped in the middle");
                         }),
               Error);
  expectEarlierFileIntact();
}

// A full disk: the child process may write only a few kilobytes.
TEST_P(FailedExport, AFullDiskLeavesNoHalfFile) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    try {
      runExport(m_db, m_job);
      code = 1;  // the export should not have succeeded
    } catch (const IoError&) {
      code = 0;
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  expectEarlierFileIntact();
}

// Settings that cannot make a right file stop the export before it writes.
TEST_P(FailedExport, SettingsThatBreakTheRecordsWriteNothing) {
  m_job.selection.romaneio = 1234;
  m_job.layout = LayoutId::Posicoes127;
  m_job.settings.cnpjDestinatario = "11.222.333/0001-8123";
  EXPECT_THROW(runExport(m_db, m_job), Error);
  m_job.settings = ExportSettings{};
  m_job.settings.codePage = "IBM037";
  EXPECT_THROW(runExport(m_db, m_job), Error);
  expectEarlierFileIntact();
}

INSTANTIATE_TEST_SUITE_P(Engines, FailedExport, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// The server goes away in the middle of the export: an error, and no file.
TEST(ServerExport, ALostConnectionLeavesNoHalfFile) {
  if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  Database db("LOST_EXPORT_DB"), killer("LOST_EXPORT_KILLER");
  test::configureSharedDemo(db, test::TestEngine::Postgres);
  test::configureSharedDemo(killer, test::TestEngine::Postgres);
  Query pid(db);
  pid.setSql("SELECT pg_backend_pid()");
  pid.open();
  const double backend = pid.field(0).asFloat();
  pid.close();

  test::TempDir dir;
  ExportJob job;
  job.selection.romaneio = demo::kBulkManifest;
  job.path = dir / "out.txt";
  EXPECT_THROW(runExport(db, job,
                         [&](int64_t n) {
                           if (n != 10) return;
                           Query kill(killer);
                           kill.setSql("SELECT pg_terminate_backend(CAST(:PID AS INTEGER))");
                           kill.paramByName("PID").setFloat(backend);
                           kill.open();
                         }),
               DatabaseError);
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

}  // namespace
}  // namespace etq
