/*
 * Tests writing a generated report to a PDF file on disk. The fixture puts an "earlier file" at
 * `out.pdf` in a fresh folder before each test, and `expectEarlierFileIntact` checks that a failed
 * or abandoned write left it untouched and left nothing else behind. Failures that need another
 * user or a file size limit run in a forked child, which reports a small exit code that the test
 * compares. Other tests cover the new file's permissions, symbolic links, pipes, page ranges and
 * blank pages.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QIODevice>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "PdfReadBack.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "base/FileError.h"
#include "report/CommittedFile.h"
#include "report/DisplayList.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; on a FIFO this blocks until the writer closes its end, which the
// pipe test relies on.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Forty pages of text: a PDF of well over a hundred kilobytes.
std::unique_ptr<PageList> manyPages() {
  Report r;
  QStringList lines;
  // Each line carries its own number, so every page's text differs; the page-range test depends on
  // that when it compares one page with another.
  for (int i = 0; i < 2400; ++i) lines << QStringLiteral("Linha %1 de um relatório longo").arg(i);
  r.addDetail(5).addWrappedText(lines.join(u'\n'), 0, 0, 150, ReportFont{});
  return generateReport(r);
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Runs `body` in a child process, as an unprivileged user when this one is
// root (root may write anywhere), and returns its exit code.
int inChild(const std::function<int()>& body, bool unprivileged,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
  // A fork failure returns -1, which no test expects, so the test fails.
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // setgid comes before setuid because a process that is no longer root cannot change its group;
    // exit code 90 means the privileges could not be dropped and differs from every code the
    // bodies return.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    if (fileSizeLimit != RLIM_INFINITY) {
      // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
      // child.
      signal(SIGXFSZ, SIG_IGN);
      // Soft and hard limits are both set, so the child cannot raise the soft one again.
      rlimit limit{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // `_exit` ends the child without running exit handlers or any of the parent's test teardown
    // copied by fork.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal returns 100 plus the signal number, so it never looks like the
  // body's codes 0 to 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// 0: a file failure naming the file, in its message and as the file a
// window tells the user of, with the cause `err`; 1: no failure; 2: another
// failure; 3: a file failure that names another file or cause.
int writeExpectingFileError(const PageList& pages, const std::string& path, int err) {
  try {
    writePdf(pages, qs(path), "Report");
    return 1;
  } catch (const FileError& e) {
    // Both must hold: the message contains the path, and `path()` returns exactly that path.
    const bool named = std::string(e.what()).find(path) != std::string::npos && e.path() == path;
    return named && e.error() == err ? 0 : 3;
  } catch (...) {
    return 2;
  }
}

class PdfFile : public testing::Test {
 protected:
  void SetUp() override {
    // Restores a writable folder, because the read-only-folder test makes it 0555.
    fs::permissions(m_dir.path(), fs::perms(0755));
    std::ofstream(m_path) << "earlier file";
  }
  void expectEarlierFileIntact() {
    EXPECT_EQ(readAll(m_path), "earlier file");
    // The listing also shows that no temporary or partial file was left beside `out.pdf`.
    EXPECT_EQ(test::fileNames(m_dir.path()), std::vector<std::string>{"out.pdf"});
  }
  test::TempDir m_dir;
  // Initialised after `m_dir` because it is declared after it.
  std::string m_path = m_dir / "out.pdf";
};

TEST_F(PdfFile, ReplacesAnEarlierFileOnlyWhenComplete) {
  const auto pages = manyPages();
  writePdf(*pages, qs(m_path), "Report");
  EXPECT_EQ(test::pdfPageCount(m_path), pages->pageCount());
  EXPECT_EQ(test::fileNames(m_dir.path()), std::vector<std::string>{"out.pdf"});
}

TEST_F(PdfFile, AnAbandonedFileLeavesTheEarlierOneIntact) {
  {
    // The file object is written to and then destroyed with no other call, so its half PDF must
    // never reach `out.pdf`.
    CommittedFile file(qs(m_path));
    file.device().write("%PDF-1.4 half");
  }
  expectEarlierFileIntact();
}

TEST_F(PdfFile, ANewFileGetsTheUsualPermissions) {
  const std::string path = m_dir / "new.pdf";
  writePdf(*manyPages(), qs(path), "Report");
  // The umask can be read only by setting it, so it is put back at once; with a mask of 022 the
  // file must be 0644.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(PdfFile, AMissingFolderFailsAndCreatesNothing) {
  const std::string path = m_dir / "no/such/folder/x.pdf";
  try {
    writePdf(*manyPages(), qs(path), "Report");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    EXPECT_EQ(e.path(), path);
    EXPECT_EQ(e.action(), FileAction::Create);
    EXPECT_EQ(e.error(), ENOENT);
  }
  expectEarlierFileIntact();
}

TEST_F(PdfFile, AReadOnlyFolderFailsAndKeepsTheEarlierFile) {
  // The earlier file anyone may write: only the folder refuses.
  fs::permissions(m_path, fs::perms(0666));
  // The child drops root, since root may create files in a read-only folder anyway.
  fs::permissions(m_dir.path(), fs::perms(0555));
  const auto pages = manyPages();
  EXPECT_EQ(inChild([&] { return writeExpectingFileError(*pages, m_path, EACCES); }, true), 0);
  // Makes the folder writable again before the checks and the folder's cleanup.
  fs::permissions(m_dir.path(), fs::perms(0755));
  expectEarlierFileIntact();
}

TEST_F(PdfFile, AReadOnlyFileIsRefusedAndKeptAsItIs) {
  fs::permissions(m_path, fs::perms(0444));
  const auto pages = manyPages();
  try {
    writePdf(*pages, qs(m_path), "Report");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    EXPECT_EQ(e.cause(), FileCause::WriteProtected);
    EXPECT_EQ(e.path(), m_path);
  }
  expectEarlierFileIntact();
}

TEST_F(PdfFile, AFullDiskFailsAndKeepsTheEarlierFile) {
  const auto pages = manyPages();
  // A 16384-byte file size limit is far below the output of `manyPages`, so writing it fails with
  // EFBIG partway through.
  EXPECT_EQ(inChild([&] { return writeExpectingFileError(*pages, m_path, EFBIG); }, false, 16384),
            0);
  expectEarlierFileIntact();
}

TEST_F(PdfFile, AFolderIsNotAFileName) {
  // Both a folder's path and an empty name must throw before anything is written.
  EXPECT_THROW(writePdf(*manyPages(), qs(m_dir.str()), "Report"), IoError);
  EXPECT_THROW(writePdf(*manyPages(), QString(), "Report"), IoError);
  expectEarlierFileIntact();
}

TEST_F(PdfFile, ASymbolicLinkIsWrittenThrough) {
  const std::string link = m_dir / "link.pdf";
  // The link points at the earlier file; writing through it must keep the link and replace the
  // target's content with a PDF.
  fs::create_symlink(m_path, link);
  writePdf(*manyPages(), qs(link), "Report");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readAll(m_path).substr(0, 5), "%PDF-");
}

// A pipe is written into, never replaced by a file.
TEST_F(PdfFile, APipeIsWrittenDirectly) {
  const std::string fifo = m_dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // The reader thread must open the FIFO first, because opening it for writing blocks until a
  // reader appears.
  std::thread reader([&] { received = readAll(fifo); });
  writePdf(*manyPages(), qs(fifo), "Report");
  reader.join();
  EXPECT_EQ(received.substr(0, 5), "%PDF-");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(PdfFile, APageRangeWritesThosePagesOnly) {
  const auto pages = manyPages();
  ASSERT_GE(pages->pageCount(), 5);
  // The range is 1-based and inclusive, so {2, 4} gives three pages, the first being page 2 of the
  // whole report.
  writePdf(*pages, qs(m_path), "Report", PageRange{2, 4});
  ASSERT_EQ(test::pdfPageCount(m_path), 3);
  EXPECT_EQ(test::pdfPageText(m_path, 1), test::pdfPageText(
                                              [&] {
                                                const std::string all = m_dir / "all.pdf";
                                                writePdf(*pages, qs(all), "Report");
                                                return all;
                                              }(),
                                              2));
  // A range past the last page throws and writes nothing.
  EXPECT_THROW(writePdf(*pages, qs(m_path), "Report", PageRange{900, 901}), Error);
}

// Every page's content is a stream a reader can inflate, a blank page's
// too (compressed, nothing came out as no stream at all).
TEST_F(PdfFile, EveryPagesContentInflatesABlankOnesToo) {
  Report r;
  r.addDetail(10);
  Band& second = r.addDetail(10);
  // The first band's page ends up with nothing drawn, so its content stream must inflate to an
  // empty string.
  second.startsNewPage = true;
  second.addLabel(QStringLiteral("Segunda"), 0, 0, 50, ReportFont{});
  test::pdfOf(r, m_path);
  std::vector<std::string> contents;
  ASSERT_NO_THROW(contents = test::pdfPageContents(m_path));
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents[0], "");
  EXPECT_NE(contents[1].find("Tj"), std::string::npos) << contents[1];
}

}  // namespace
}  // namespace etq
