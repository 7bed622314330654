// etiquetas layout-doc: a complete PDF and status 0, or a clear message, a
// non-zero status and no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "LayoutDocTestUtil.h"
#include "PdfReadBack.h"
#include "RunCommand.h"
#include "TempDir.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Standard output and error together.
using CliRun = test::CommandRun;

// The binary path is single-quoted but args are pasted in raw, so callers must quote their own
// paths. 2>&1 lets messages from either stream be searched in one output.
CliRun run(const std::string& args) {
  const std::string cmd = "'" ETIQUETAS_BIN "' layout-doc " + args + " 2>&1";
  return test::runCommand(cmd);
}

// Each parameter gets its own empty folder.
class LayoutDocCli : public testing::TestWithParam<test::DocCase> {
 protected:
  test::TempDir dir;
};

TEST_P(LayoutDocCli, WritesTheDocumentAndSaysSo) {
  const test::DocCase& c = GetParam();
  const std::string path = dir / "leiaute.pdf";
  const CliRun r = run(std::string("--layout ") + c.key + " --output '" + path + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  // For example, tessaron expects "Wrote 3 pages to PATH" and 203 expects "Wrote 1 page to PATH".
  EXPECT_NE(r.output.find("Wrote " + std::to_string(c.pages) +
                          (c.pages == 1 ? " page to " : " pages to ") + path),
            std::string::npos)
      << r.output;
  ASSERT_EQ(test::pdfPageCount(path), c.pages);
  const auto pages = test::docPages(c.layout);
  // Only the last page is read back (from page c.pages to c.pages). With no --cnpj-destinatario
  // given, the test expects the CNPJ row to read 11.222.333/0001-81.
  EXPECT_EQ(test::collapsedBlanks(test::pdfRawText(path, c.pages, c.pages)),
            test::expectedPageText(pages.back(), "11.222.333/0001-81"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutDocCli, testing::ValuesIn(test::kDocCases),
                         test::docCaseName);

TEST(LayoutDocCliCnpj, TheGivenCnpjFillsItsRow) {
  test::TempDir dir;
  const std::string path = dir / "127.pdf";
  const CliRun r =
      run("--layout 127 --cnpj-destinatario 98.765.432/0001-10 --output '" + path + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(test::collapsedBlanks(test::pdfRawText(path))
                .find("96 a 113 Alfa-Numérico CNPJ do Destinatário - Texto Fixo Contendo: "
                      "98.765.432/0001-10 Obrigatório"),
            std::string::npos);
}

struct Failure {
  const char* name;
  std::string args;  // "OUT" stands for a file in the test's folder
  int status;
  const char* message;
};

// Status 2 marks a rejected command line and status 1 a failure while writing the file. message
// only has to appear somewhere in the output.
const Failure kFailures[] = {
    {"UnknownLayout", "--layout 128 --output OUT", 2, "--layout must be tessaron, 203 or 127"},
    {"NoLayout", "--output OUT", 2, "--layout"},
    {"NoOutput", "--layout 203", 2, "--output is required"},
    {"EmptyOutput", "--layout 203 --output ''", 2, "--output needs a file name"},
    {"ShortCnpj", "--layout 127 --cnpj-destinatario 123 --output OUT", 2,
     "does not fit the field cnpj_destinatario"},
    {"UnknownOption", "--layout 203 --output OUT --pages 2", 2, "unknown option --pages"},
    {"MissingFolder", "--layout 203 --output DIR/nao-existe/x.pdf", 1, "No such file or directory"},
    {"OutputIsAFolder", "--layout 203 --output DIR", 1, "Is a directory"},
    {"FullDisk", "--layout tessaron --output /dev/full", 1, "/dev/full"},
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
std::string failureName(const testing::TestParamInfo<Failure>& info) { return info.param.name; }

class LayoutDocCliFailure : public testing::TestWithParam<Failure> {};

TEST_P(LayoutDocCliFailure, SaysWhyExitsNonZeroAndLeavesNoFile) {
  test::TempDir dir;
  std::string args = GetParam().args;
  const std::string out = dir / "x.pdf";
  // Only the first OUT and the first DIR are replaced. OUT becomes a quoted file path and DIR the
  // bare folder path.
  if (auto at = args.find("OUT"); at != std::string::npos) args.replace(at, 3, "'" + out + "'");
  if (auto at = args.find("DIR"); at != std::string::npos) args.replace(at, 3, dir.str());
  const CliRun r = run(args);
  EXPECT_EQ(r.status, GetParam().status) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
  // The folder is checked even when the output lies outside it, as with /dev/full.
  EXPECT_TRUE(test::fileNames(dir.path()).empty()) << "left a file behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutDocCliFailure, testing::ValuesIn(kFailures), failureName);

// An earlier file of that name is replaced whole, never written over in
// part.
TEST(LayoutDocCliReplace, AnEarlierFileIsReplacedWhole) {
  test::TempDir dir;
  const std::string path = dir / "leiaute.pdf";
  {
    std::ofstream earlier(path, std::ios::binary);
    // 4 << 20 is 4 MiB of 'x'. A smaller file afterwards shows the old bytes were not left as a
    // tail, and the single name in the folder shows no other file was left beside it.
    earlier << std::string(4 << 20, 'x');
  }
  const CliRun r = run("--layout 203 --output '" + path + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_LT(fs::file_size(path), 4u << 20);
  EXPECT_EQ(test::pdfPageCount(path), 1);
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"leiaute.pdf"});
}

}  // namespace
}  // namespace etq
