/*
 * Drives the built program as a shell command and checks its exit status, its merged standard
 * output and error, and the files it leaves in a temporary folder. Each test builds an argument
 * string and hands it to run, which changes into the chosen working folder and sets up the
 * redirections. The tests then inspect the CommandRun result and the folder's contents. The shared
 * demo database is read as input; the one test that changes data first takes a private copy. The
 * expected statuses are 0 for success, 1 for a failure of data, writing, reading or connection,
 * and 2 for a usage or setting error, which must be refused before any file is written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DemoFixture.h"
#include "Engines.h"
#include "ExportTestUtil.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Standard output and error together.
using CliRun = test::CommandRun;

// Runs the program with standard error caught, and standard output too
// unless `stdoutTo` sends it elsewhere.
CliRun run(const std::string& args, const std::string& cwd = ".",
           const std::string& stdoutTo = {}) {
  // Redirections apply left to right. 2>&1 first points standard error at the captured standard
  // output, and then the optional >file moves only standard output. When stdoutTo is /dev/full or
  // a log, error text is therefore still caught. Arguments are pasted in as they are, so each
  // caller wraps its own paths in single quotes.
  const std::string cmd = "cd '" + cwd + "' && '" ETIQUETAS_BIN "' " + args + " 2>&1" +
                          (stdoutTo.empty() ? "" : " >'" + stdoutTo + "'");
  return test::runCommand(cmd);
}

// gtest builds the fixture anew for each test, so every test gets its own TempDir object, while db
// is the same shared demo folder for all.
class Cli : public testing::Test {
 protected:
  std::string db = test::DemoFixture::sharedFolder();
  test::TempDir dir;
};

TEST_F(Cli, ExportWritesTheSuggestedFileAndSucceeds) {
  // No --output is given, so the file takes its suggested name in the working folder dir. For
  // romaneio 1234 that is ROS-1-001234.TXT, the six-digit form that the ExportFileName test pins.
  const CliRun r =
      run("export --db '" + db + "' --company 1 --romaneio 1234 --layout tessaron", dir.str());
  EXPECT_EQ(r.status, 0) << r.output;
  const auto recs = test::records(test::readAll(dir / "ROS-1-001234.TXT"));
  EXPECT_EQ(recs.size(), 13u);
}

TEST_F(Cli, NoBoxesIsStatusOneWithTheMessageAndNoFile) {
  const CliRun r =
      run("export --db '" + db + "' --company 1 --romaneio 99999 --layout 203 --output '" +
          (dir / "x.txt") + "'");
  // Romaneio 99999 has no boxes, so the run fails with status 1, and the --output file must not be
  // created, not even empty.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("Não existem dados para geração do Arquivo."), std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

TEST_F(Cli, InvoiceNumbersResolveLikeTheInvoiceCheck) {
  const std::string base =
      "export --db '" + db + "' --company 1 --layout 127 --output '" + (dir / "n.txt") + "' ";
  // Each --nota outcome is checked in turn: a unique invoice number exports its 9 records, an
  // unknown number fails, a number shared by two series fails while listing both --nota-key values
  // to choose from, and a cancelled invoice fails.
  CliRun r = run(base + "--nota 123456");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(test::records(test::readAll(dir / "n.txt")).size(), 9u);

  r = run(base + "--nota 777777");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("Nota Fiscal Inválida ou não cadastrada."), std::string::npos);

  r = run(base + "--nota 2001");  // two series
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("--nota-key 6"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--nota-key 7"), std::string::npos) << r.output;

  r = run(base + "--nota 1004");  // cancelled
  EXPECT_EQ(r.status, 1);
}

TEST_F(Cli, AFailedWriteIsAFailure) {
  // Company 0 means all companies, as the usage message below states. /dev/full accepts the open
  // but fails every write, so this shows that a write error becomes a nonzero status and a message
  // naming the path.
  const CliRun r = run("export --db '" + db +
                       "' --company 0 --romaneio 5000 --layout tessaron --output /dev/full");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("/dev/full"), std::string::npos) << r.output;
}

// A box number holding CR LF would split its record in two (the file
// would say two records where the document has one): the document is
// refused, naming the box and the field, and nothing is written.
TEST_F(Cli, AControlCharacterInABoxNumberRefusesTheDocument) {
  // The private copy may be changed without touching the shared fixture that the other tests read.
  const auto copy = test::DemoFixture::privateCopy();
  {
    // The block ends the query and the connection before the program opens the same copy.
    Database edit("CLI_BOX_NUMBER");
    edit.setParams(test::embeddedParams(copy->str()));
    Query q(edit);
    q.setSql(
        "UPDATE VELOR_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = :V WHERE NUMERO_CAIXA = '3100000001'");
    // The bound value puts a raw CR LF pair into the middle of an existing box number.
    q.paramByName("V").setText("31\r\n100000001");
    q.execSql();
  }
  // The expected message names NUMERO_ETIQUETA for all three layouts, so each layout must refuse
  // the same stored value.
  for (const char* layout : {"127", "203", "tessaron"}) {
    const CliRun r = run("export --db '" + copy->str() + "' --company 1 --romaneio 1234 --layout " +
                         layout + " --output '" + (dir / "x.txt") + "'");
    EXPECT_EQ(r.status, 1) << layout << "\n" << r.output;
    EXPECT_NE(r.output.find("Caixa \"31<CR><LF>100000001\", registro 1: o campo "
                            "NUMERO_ETIQUETA contém o caractere de controle CR (U+000D)"),
              std::string::npos)
        << r.output;
    // Beyond the named message, no raw CR, no Wrote report and an empty dir together show that
    // nothing was written for any layout.
    EXPECT_EQ(r.output.find('\r'), std::string::npos) << "the message shows no raw control";
    EXPECT_EQ(r.output.find("Wrote"), std::string::npos) << r.output;
    EXPECT_TRUE(test::fileNames(dir.path()).empty()) << layout;
  }
}

TEST_F(Cli, UsageErrorsAreStatusTwoWithAMessageThatSaysWhatIsAccepted) {
  const std::string exportTo =
      "export --db '" + db + "' --layout 127 --output '" + (dir / "x.txt") + "' ";
  // Each case pairs an argument string with a fragment of the expected message. Ranges are checked
  // as well as form: company runs from 0 to 999999999999999, with 0 meaning all companies, and
  // romaneio runs from 1 to the same top. A value past 64 bits such as 12345678901234567890 is
  // reported as out of range rather than as malformed. --db and --pg together are refused even
  // with an unreachable conninfo, because the conflict is found before any connection.
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {exportTo + "--company 1", "give exactly one of --romaneio, --nota-key and --nota"},
      {exportTo + "--company 1 --romaneio 1 --nota 2", "give exactly one of"},
      {"export --db '" + db + "' --company 1 --romaneio 1 --layout 999",
       "--layout must be tessaron, 203 or 127"},
      {exportTo + "--romaneio 1234", "--company is required (0 for all companies)"},
      {exportTo + "--company -1 --romaneio 1234",
       "--company -1 is out of range: give a whole number from 0 to 999999999999999 (0: all "
       "companies)"},
      {exportTo + "--company abc --romaneio 1234", "--company needs a whole number from 0"},
      {exportTo + "--company 1 --romaneio 12345678901234567890",
       "--romaneio 12345678901234567890 is out of range: give a whole number from 1 to "
       "999999999999999"},
      {exportTo + "--company 1 --romaneio 0", "--romaneio 0 is out of range"},
      {exportTo + "--company 1 --nota-key 1.5", "--nota-key needs a whole number"},
      {exportTo + "--company 1 --nota -7", "--nota -7 is out of range"},
      {"export --db '" + db + "' --company 1 --romaneio 1234 --layout 127 --output ''",
       "--output needs a file name"},
      {exportTo + "--company 1 --romaneio 1234 --code-page ''",
       "No code page given for the export file"},
      {exportTo + "--company 1 --romaneio 1234 --pg 'host=/nonexistent'",
       "give either --db DIR or --pg CONNINFO, not both"},
      {"describe '" + db + "' --pg 'host=/nonexistent'",
       "give either a database folder or --pg CONNINFO, not both"},
      {"demo-db '" + (dir / "demo") + "' --boxes 99999999999",
       "--boxes 99999999999 is out of range"},
      {"demo-db '" + (dir / "demo") + "' --seed -1", "--seed -1 is out of range"},
  };
  // Every case must give status 2 and its message. Afterwards dir must still be empty, even though
  // most cases named x.txt as their output.
  for (const auto& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

// A setting that would give records of the wrong length or mixed
// encodings is refused before anything is written.
TEST_F(Cli, SettingsThatBreakTheRecordsAreRefused) {
  const std::string base = "export --db '" + db +
                           "' --company 1 --romaneio 1234 --layout 127 --output '" +
                           (dir / "x.txt") + "' ";
  // The CNPJ field takes exactly 18 characters in punctuated form. The first value has 20
  // characters, and the second has 14 digits with no punctuation. IBM037, UTF-16 and UTF-8 are all
  // refused with the same wording.
  const struct {
    const char* option;
    const char* message;
  } cases[] = {
      {"--cnpj-destinatario 11.222.333/0001-8123",
       "The CNPJ \"11.222.333/0001-8123\" does not fit the field cnpj_destinatario: it takes 18 "
       "characters in the form 99.999.999/9999-99"},
      {"--cnpj-destinatario 11222333000181", "does not fit the field cnpj_destinatario"},
      {"--code-page IBM037",
       "Code page IBM037 cannot be used for export files: they need a single-byte code page"},
      {"--code-page UTF-16", "Code page UTF-16 cannot be used"},
      {"--code-page UTF-8", "Code page UTF-8 cannot be used"},
  };
  for (const auto& c : cases) {
    const CliRun r = run(base + c.option);
    EXPECT_EQ(r.status, 2) << c.option << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.option << "\n" << r.output;
  }
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
  // A well-formed CNPJ and an accepted page still succeed. The first record is 127 bytes, the
  // Posicoes127 width, so every character took one byte.
  EXPECT_EQ(run(base + "--cnpj-destinatario 12.345.678/0001-90 --code-page ISO-8859-15").status, 0);
  EXPECT_EQ(test::records(test::readAll(dir / "x.txt")).front().size(), 127u);
}

// The file given is written as cp would write it: through a link, and not
// over a write-protected file.
TEST_F(Cli, TheOutputIsWrittenThroughALinkAndNeverOverAProtectedFile) {
  const std::string base =
      "export --db '" + db + "' --company 1 --romaneio 1235 --layout tessaron --output ";
  fs::create_directory(dir / "files");
  // Only the read bits are left on the file, so the export must stop with status 1 and leave "keep
  // me" unchanged instead of putting a new file in its place.
  std::ofstream(dir / "files/protected.txt") << "keep me";
  fs::permissions(dir / "files/protected.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  CliRun r = run(base + "'" + (dir / "files/protected.txt") + "'");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("protected.txt: the file is write-protected"), std::string::npos)
      << r.output;
  EXPECT_EQ(test::readAll(dir / "files/protected.txt"), "keep me");

  // The link target is relative, so it resolves inside dir to files/real.txt, which does not exist
  // yet.
  fs::create_symlink("files/real.txt", dir / "link.txt");
  r = run(base + "'" + (dir / "link.txt") + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  // After the write the link is still a link and the two records sit in its target. files holds
  // only the two expected names, so no side file was left next to the target.
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(test::records(test::readAll(dir / "files/real.txt")).size(), 2u);
  EXPECT_EQ(test::fileNames(dir / "files"),
            (std::vector<std::string>{"protected.txt", "real.txt"}));
}

// Output that does not reach standard output is a failure of every command.
TEST_F(Cli, AnUnwritableStandardOutputIsAFailure) {
  // clean.txt is made first so that check has a real file to read. The loop covers a command that
  // reads a database, one that reads a file, one that writes a file, and --help, which only
  // prints.
  const std::string clean = dir / "clean.txt";
  ASSERT_EQ(run("export --db '" + db + "' --company 1 --romaneio 1235 --layout 127 --output '" +
                clean + "'")
                .status,
            0);
  for (const std::string& args :
       {"describe '" + db + "'", "check '" + clean + "' --layout 127",
        "export --db '" + db + "' --company 1 --romaneio 1235 --layout 127 --output '" +
            (dir / "again.txt") + "'",
        std::string("--help")}) {
    // Only standard output goes to /dev/full; the error message still reaches the captured stream
    // through 2>&1.
    const CliRun r = run(args, ".", "/dev/full");
    EXPECT_EQ(r.status, 1) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << args << "\n"
        << r.output;
  }
}

// A command that writes a file reports it on standard output before the
// file takes its name: when the report cannot be written, the status is 1
// and, as for every failure, no file is left and an earlier one is intact.
TEST_F(Cli, AFileWhoseReportCannotBeWrittenIsNotLeft) {
  const std::string document = "--db '" + db + "' --company 1 --romaneio 1234 ";
  const struct {
    const char* name;
    std::string command;  // the file's name follows
  } cases[] = {
      {"export.txt", "export " + document + "--layout 203 --output "},
      {"boxes.xlsx", "boxes " + document + "--xlsx "},
      {"boxes.pdf", "boxes " + document + "--pdf "},
      {"layout.pdf", "layout-doc --layout 127 --output "},
  };
  for (const auto& c : cases) {
    // Each command is tried twice, with a name that does not exist yet and with a name already
    // holding "earlier". Because standard output is /dev/full, the report fails after the file's
    // contents are ready.
    const std::string fresh = dir / ("new-" + std::string(c.name));
    const std::string earlier = dir / c.name;
    std::ofstream(earlier) << "earlier";
    for (const std::string& target : {fresh, earlier}) {
      const CliRun r = run(c.command + "'" + target + "'", ".", "/dev/full");
      EXPECT_EQ(r.status, 1) << c.command << "\n" << r.output;
      EXPECT_NE(r.output.find(target + ": not written"), std::string::npos) << r.output;
      EXPECT_NE(r.output.find("cannot write to standard output: No space left on device"),
                std::string::npos)
          << r.output;
    }
    // The new name must never appear, and the earlier file must keep its old contents.
    EXPECT_FALSE(fs::exists(fresh)) << c.command;
    EXPECT_TRUE(test::readAll(earlier) == "earlier") << c.command << ": the earlier file changed";
  }
  // dir holds just the four earlier files, so no temporary or partial file survived any case.
  EXPECT_EQ(test::fileNames(dir.path()),
            (std::vector<std::string>{"boxes.pdf", "boxes.xlsx", "export.txt", "layout.pdf"}));

  // With standard output to a file, the same commands write and report.
  const std::string log = dir / "log";
  for (const auto& c : cases) {
    // Once standard output is the log, each command succeeds, reports Wrote, and replaces its
    // earlier file.
    const CliRun r = run(c.command + "'" + (dir / c.name) + "'", ".", log);
    EXPECT_EQ(r.status, 0) << c.command << "\n" << r.output;
    EXPECT_NE(test::readAll(log).find("Wrote "), std::string::npos) << c.command;
    EXPECT_FALSE(test::readAll(dir / c.name) == "earlier") << c.command << ": not replaced";
  }
}

TEST_F(Cli, CheckPassesCleanFilesAndFlagsShiftedRecords) {
  const std::string clean = dir / "clean.txt";
  ASSERT_EQ(run("export --db '" + db +
                "' --company 1 --romaneio 1235 --layout tessaron --output '" + clean + "'")
                .status,
            0);
  // Romaneio 1235 gives two records that check finds correct, and --quiet still prints the summary
  // line.
  CliRun r = run("check '" + clean + "' --layout tessaron --quiet");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("2 records, 0 not right"), std::string::npos) << r.output;

  const std::string special = dir / "special.txt";
  ASSERT_EQ(run("export --db '" + db +
                "' --company 1 --romaneio 1234 --layout tessaron --output '" + special + "'")
                .status,
            0);
  // Romaneio 1234 holds a record check flags, so check returns 1. Quiet mode names only the
  // records that are not right, so the correct record 2 must be absent.
  r = run("check '" + special + "' --layout tessaron --quiet");
  EXPECT_EQ(r.status, 1);
  // The 26-character box number pushes the bar code one place to the right.
  EXPECT_NE(r.output.find("record 4: 369 characters, SHIFTED"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("record 2:"), std::string::npos) << r.output;

  // Without --quiet, check prints the field table, with names such as COD_FILIAL and values set
  // between bars.
  r = run("check '" + clean + "' --layout tessaron");
  EXPECT_NE(r.output.find("COD_FILIAL"), std::string::npos);
  EXPECT_NE(r.output.find("|100|"), std::string::npos);
}

TEST_F(Cli, CheckFailsOnWhatIsNoExportFile) {
  std::ofstream(dir / "empty.txt");
  // Each input fails with status 1 and never reaches a summary. The cases are an empty file, a
  // directory, a file whose read fails with an I/O error, and /dev/zero, a stream with no end that
  // is stopped by the 4096-byte limit on a record without CR LF.
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {dir / "empty.txt", "empty.txt is empty: it holds no records"},
      {dir.str(), "Is a directory"},
      {"/proc/self/mem", "Input/output error"},
      {"/dev/zero", "runs past 4096 bytes without CR LF: this is not an export file"},
  };
  for (const auto& c : cases) {
    const CliRun r = run("check '" + c.path + "' --layout 127");
    EXPECT_EQ(r.status, 1) << c.path << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("0 not right"), std::string::npos) << r.output;
  }
}

// A hostile file cannot drive the terminal, and the code page's
// characters show as what they are.
TEST_F(Cli, CheckShowsTheFileDecodedAndItsControlBytesEscaped) {
  const std::string file = dir / "f.txt";
  // Company 2, romaneio 2001 produces the accented producing-unit name checked below.
  ASSERT_EQ(run("export --db '" + db +
                "' --company 2 --romaneio 2001 --layout tessaron --output '" + file + "'")
                .status,
            0);
  std::string bytes = test::readAll(file);
  // Windows-1252 in the file: "Frigorífico São João Ltda" as the producing unit.
  ASSERT_NE(bytes.find("Frigor\xED"
                       "fico S\xE3o Jo\xE3o"),
            std::string::npos);
  // The first three bytes, where COD_FILIAL starts, become ESC ] 2, which opens a terminal title
  // command.
  bytes.replace(0, 3, "\x1B]2");  // COD_FILIAL starts a terminal command
  std::ofstream(file, std::ios::binary) << bytes;

  CliRun r = run("check '" + file + "' --layout tessaron");
  // The display decodes the file's page into readable text and shows ESC as the four characters
  // \x1B. Neither a raw ESC nor the raw byte 0xE3 may reach the terminal.
  EXPECT_NE(r.output.find("|Frigorífico São João Ltda"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\\x1B]2"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find('\x1B'), std::string::npos);
  EXPECT_EQ(r.output.find("\xE3"), std::string::npos);

  r = run("check '" + file + "' --layout tessaron --code-page ISO-8859-1 --quiet");
  // The control byte is escaped the same way in quiet mode's holds message. UTF-16 is refused for
  // check too, with usage status 2.
  EXPECT_NE(r.output.find("holds \"\\x1B]2"), std::string::npos) << r.output;
  EXPECT_EQ(run("check '" + file + "' --layout tessaron --code-page UTF-16").status, 2);
}

TEST_F(Cli, ExportsFromTheServerToo) {
  // Fewer than two test engines means there is no PostgreSQL cluster, and the skip message says
  // so.
  if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  const std::string pg = test::sharedDemoLocation(test::TestEngine::Postgres);
  const CliRun r =
      run("export --pg '" + pg + "' --company 1 --nota 123456 --layout 203 --output '" +
          (dir / "pg.txt") + "'");
  // The same invoice through --pg must give the 9 records that the embedded database gives.
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(test::records(test::readAll(dir / "pg.txt")).size(), 9u);
}

TEST_F(Cli, ServerFailuresAreClearAndKeepThePasswordSecret) {
  if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  const std::string tail =
      " --company 1 --romaneio 1234 --layout tessaron --output '" + (dir / "never.txt") + "'";
  // The cases cover an unreachable socket path, a malformed connection string, a login with an
  // unknown user and a missing database. Each carries a password that must not show up in any
  // message.
  const std::string cases[] = {
      "host=/nonexistent port=1 password=Hush-1",  // unreachable
      "host=/tmp port== dbname password=Hush-1",   // not a connection string
      test::postgresConninfo("postgres") + " user=nobody_here password=Hush-1",  // login
      test::postgresConninfo("no_such_database") + " password=Hush-1",
  };
  for (const auto& conninfo : cases) {
    const CliRun r = run("export --pg '" + conninfo + "'" + tail);
    EXPECT_EQ(r.status, 1) << conninfo << "\n" << r.output;
    EXPECT_NE(r.output.find("Cannot connect to the PostgreSQL server"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Hush-1"), std::string::npos) << r.output;
  }
  // None of the four failures may leave the output file behind.
  EXPECT_FALSE(fs::exists(dir / "never.txt"));
}

}  // namespace
}  // namespace etq
