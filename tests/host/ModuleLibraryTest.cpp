#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "DemoOfItsOwn.h"
#include "Engines.h"
#include "TempDir.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export/FileCheck.h"
#include "export/Layouts.h"

namespace etq {
namespace {

struct Output {
  int status;
  std::string out;  // standard output
  std::string err;  // standard error
};

Output run(const std::string& command) {
  const std::string errFile = "/tmp/etq-host-test-" + std::to_string(getpid()) + ".err";
  FILE* p = popen((command + " 2>" + errFile).c_str(), "r");
  Output o{-1, {}, {}};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) o.out.append(buf.data(), n);
  const int status = pclose(p);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* e = fopen(errFile.c_str(), "r")) {
    while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) o.err.append(buf.data(), n);
    fclose(e);
  }
  std::remove(errFile.c_str());
  return o;
}

Output probe(const std::string& steps) {
  return run(std::string("'" PROBE_BIN "' '" MODULE_PATH "' ") + steps);
}

const char* kPendingFinalization = "Need call dxFinalize before free library!";

// The linker's version script leaves nothing else visible, whatever the
// build adds (a sanitizer's runtime, the linker's own _edata and _end).
TEST(ModuleLibrary, ExportsOnlyItsEntryPoints) {
  const Output o = run(std::string("nm -D --defined-only '" MODULE_PATH "'"));
  ASSERT_EQ(o.status, 0) << o.err;
  std::set<std::string> names;
  std::istringstream lines(o.out);
  std::string address, type, name;
  while (lines >> address >> type >> name) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"DBSync", "Ex_F_ExpotarEtiquetasExpedidas", "LibExit",
                                          "EtqLastError"}));
}

TEST(ModuleLibrary, LibExitWithoutDbSyncThenUnload) {
  const Output o = probe("qapp load libexit lasterror unload");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("lasterror \n"), std::string::npos) << o.out;
  EXPECT_EQ(o.err.find(kPendingFinalization), std::string::npos) << o.err;
}

// A window opens only on a database it can fill its lists from.
std::string syncedTo(const test::FreshDatabase& fresh) {
  return "dbsync-sqlite '" + fresh.location() + "'";
}

TEST(ModuleLibrary, UnloadingWithoutLibExitIsReportedAndStillReleases) {
  const test::FreshDatabase fresh(test::TestEngine::Sqlite);
  const Output o = probe("qapp load " + syncedTo(fresh) + " modeless windows unload windows");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find(kPendingFinalization), std::string::npos) << o.err;
  EXPECT_NE(o.out.find("windows 1\nwindows 0\n"), std::string::npos) << o.out;
}

TEST(ModuleLibrary, MakesItsOwnApplicationWhenTheHostHasNone) {
  const test::FreshDatabase fresh(test::TestEngine::Sqlite);
  const Output o = probe("load " + syncedTo(fresh) + " modeless windows libexit unload");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("windows 1\n"), std::string::npos) << o.out;
}

TEST(ModuleLibrary, FailuresStayInsideAndAreReported) {
  const Output o = probe("qapp load dbsync-null lasterror libexit modeless lasterror unload");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("lasterror No database handle to adopt"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("No database handle to adopt"), std::string::npos) << o.err;
  EXPECT_NE(o.out.find("lasterror The module was released"), std::string::npos) << o.out;
}

// A handle labelled with an engine the module does not know is refused,
// never used as the connection of another engine.
TEST(ModuleLibrary, AHandleOfAnUnknownEngineIsRefused) {
  const test::FreshDatabase fresh(test::TestEngine::Sqlite);
  for (const char* engine : {"0", "3", "-1"}) {
    const Output o = probe(std::string("qapp load dbsync-engine ") + engine + " '" +
                           fresh.location() + "' lasterror libexit unload");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(std::string("lasterror The database handle names an unknown engine (") +
                         engine + ")"),
              std::string::npos)
        << o.out;
  }
}

class ModuleOnEngine : public testing::TestWithParam<test::TestEngine> {
 protected:
  // The host's database options for the fresh database, and more libpq
  // settings for a server's session.
  std::string where(const test::FreshDatabase& fresh, const std::string& pgSettings = "") const {
    return GetParam() == test::TestEngine::Sqlite
               ? "--db '" + fresh.location() + "'"
               : "--pg \"" + fresh.location() + " " + pgSettings + "\"";
  }
};

TEST_P(ModuleOnEngine, TwoModelessWindowsAfterTheHandoff) {
  test::FreshDatabase fresh(GetParam());
  const std::string step = GetParam() == test::TestEngine::Sqlite ? "dbsync-sqlite" : "dbsync-pg";
  const Output o = probe("qapp load " + step + " '" + fresh.location() +
                         "' lasterror modeless modeless windows libexit unload");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("lasterror \n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("windows 2\n"), std::string::npos) << o.out;
}

TEST_P(ModuleOnEngine, HostRunConsumesItsRowsAndKeepsOthers) {
  test::FreshDatabase fresh(GetParam());
  Database db("HOST_RUN_CHECK");
  fresh.configure(db);
  {
    Query q(db);
    q.setSql("INSERT INTO velor.velor_session (name, c_value, n_value) VALUES ('OTHER', 'x', 1)");
    q.execSql();
  }
  const std::string where = GetParam() == test::TestEngine::Sqlite
                                ? "--db '" + fresh.location() + "'"
                                : "--pg '" + fresh.location() + "'";
  const Output o = run(std::string("QT_QPA_PLATFORM=offscreen '" HOST_BIN "' ") + where +
                       " --role-password pw --language 3 --param 'FILTRO=a=b' --modeless"
                       " --exit-after 0.2");
  EXPECT_EQ(o.status, 0) << o.err;
  Query q(db);
  q.setSql("SELECT name FROM velor.velor_session");
  q.open();
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.field(0).asText(), "OTHER");
  q.next();
  EXPECT_TRUE(q.eof());
}

// The way an ERP host opens the window: modal, after the clock check. The
// host closes it after a delay; what it showed is the export window (the
// same picture as the modeless one), not a message box.
TEST_P(ModuleOnEngine, ModalWindowOpensThroughTheHostAndClosesWhenAsked) {
  test::FreshDatabase fresh(GetParam());
  test::TempDir dir;
  auto host = [&](const std::string& mode, const std::string& picture) {
    return run(std::string("QT_QPA_PLATFORM=offscreen '" HOST_BIN "' ") + where(fresh) +
               " --role-password pw --exit-after 2 --screenshot '" + picture + "' " + mode);
  };
  const Output modal = host("", dir / "modal.png");
  EXPECT_EQ(modal.status, 0) << modal.err;
  EXPECT_EQ(modal.err.find("failed"), std::string::npos) << modal.err;
  const Output modeless = host("--modeless", dir / "modeless.png");
  ASSERT_EQ(modeless.status, 0) << modeless.err;

  const QImage shown(QString::fromStdString(dir / "modal.png"));
  const QImage window(QString::fromStdString(dir / "modeless.png"));
  ASSERT_FALSE(shown.isNull()) << "the modal call showed no window";
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(shown.size(), window.size());
}

// A wrong role password: the database does not open for the host, and the
// password is in no message and, with every statement logged, nowhere in
// the server's log.
TEST_P(ModuleOnEngine, AWrongRolePasswordStaysOutOfMessagesAndTheServerLog) {
  const char* logDir = std::getenv("ETQ_PG_DIR");
  test::FreshDatabase fresh(GetParam());
  const std::string tell = "words " + std::to_string(getpid());
  const Output o = run(std::string("QT_QPA_PLATFORM=offscreen '" HOST_BIN "' ") +
                       where(fresh, "options='-c log_statement=all'") +
                       " --role-password \"Wr0ng 'x'; " + tell + "\" --modeless --exit-after 0.2");
  EXPECT_EQ(o.status, 5) << o.err;
  EXPECT_NE(o.err.find("ORA-01979"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find(tell), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find(tell), std::string::npos) << o.out;
  if (GetParam() != test::TestEngine::Postgres || !logDir) return;
  std::ifstream file(std::string(logDir) + "/log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("fastpath function call"), std::string::npos)
      << "the role call was not logged";
  EXPECT_EQ(log.find(tell), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, ModuleOnEngine, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// An ERP host loads and unloads the module in one process many times, after
// using any of it: dlclose takes the whole module out of the process, and
// the host goes on.
class ModuleUnload : public testing::TestWithParam<test::TestEngine> {
 protected:
  std::string sync() const {
    return std::string(m_demo.postgres() ? "dbsync-pg" : "dbsync-sqlite") + " '" +
           m_demo.location() + "'";
  }
  // A host session in `m_files` that loads the module for each of
  // `sessions` (the steps between load and unload) and asks after each
  // unload whether it is still mapped.
  Output host(const std::vector<std::string>& sessions) const {
    std::string steps = "qapp answer-modals '" + m_files.str() + "'";
    for (const std::string& session : sessions)
      steps += " load " + sync() + " " + session + " loaded events";
    return probe(steps);
  }

  test::DemoOfItsOwn m_demo{GetParam()};
  test::TempDir m_files;
};

TEST_P(ModuleUnload, EveryPathUsedThenUnloadedWholeAndLoadedAgain) {
  const Output o =
      host({"company 99 modal libexit unload", "company 1 modeless every-path 1234 libexit unload",
            "company 1 modeless windows libexit unload"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(occurrences(o.out, "loaded no\n"), 3u) << o.out;
  EXPECT_EQ(o.out.find("loaded yes"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("windows 1\n"), std::string::npos) << o.out;

  // Every path was taken, and what each wrote is whole.
  EXPECT_NE(o.out.find("modal F_ProcessarContabilizacaoInconsistencia rows 3"), std::string::npos)
      << o.out;
  EXPECT_EQ(occurrences(o.out, "Arquivo Gerado com Sucesso!"), 3u) << o.out;
  EXPECT_EQ(occurrences(o.out, "modal F_Preview"), 3u) << o.out;
  const std::pair<const char*, LayoutId> files[] = {{"RB_LeiauteTessaron.txt", LayoutId::Tessaron},
                                                    {"RB_Leiaute203.txt", LayoutId::Posicoes203},
                                                    {"RB_Leiaute127.txt", LayoutId::Posicoes127}};
  for (const auto& [name, id] : files) {
    SCOPED_TRACE(name);
    // Every record ended: the demo's odd boxes make some records short or
    // odd on purpose, as the server's formats do.
    int64_t ended = 0;
    checkFile(m_files / name, layout(id),
              [&](const CheckedRecord& r) { ended += r.hasLineEnd ? 1 : 0; });
    EXPECT_EQ(ended, 13);
  }
  size_t pdfs = 0;
  size_t workbooks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_files.str())) {
    const std::string text = fileText(entry.path());
    if (entry.path().extension() == ".pdf") {
      ++pdfs;
      EXPECT_EQ(text.rfind("%PDF-", 0), 0u) << entry.path();
      EXPECT_NE(text.find("%%EOF", text.size() - 8), std::string::npos) << entry.path();
    } else if (entry.path().extension() == ".xlsx") {
      ++workbooks;
      EXPECT_EQ(text.rfind("PK", 0), 0u) << entry.path();
    }
  }
  EXPECT_EQ(pdfs, 5u);  // the inconsistency report, the box list, three layout documents
  EXPECT_EQ(workbooks, 1u);
}

// A host that ends without unloading the module, or without LibExit too:
// the process ends cleanly, after the host's QApplication is gone.
TEST_P(ModuleUnload, AProcessEndingWithTheModuleLoadedEndsCleanly) {
  for (const char* last : {"libexit", ""}) {
    SCOPED_TRACE(last);
    const Output o = probe("qapp answer-modals '" + m_files.str() + "' load " + sync() +
                           " company 1 modeless every-path 1234 " + last);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(occurrences(o.out, "Arquivo Gerado com Sucesso!"), 3u) << o.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ModuleUnload, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

TEST(Host, ClearExitCodes) {
  const std::string host = std::string("QT_QPA_PLATFORM=offscreen '" HOST_BIN "' ");
  test::FreshDatabase fresh(test::TestEngine::Sqlite);
  const std::string db = "--db '" + fresh.location() + "' --role-password pw ";
  EXPECT_EQ(run(host + db + "--module /nonexistent/libetiquetas.so").status, 3);
  EXPECT_EQ(run(host + db + "--module /usr/lib/x86_64-linux-gnu/libsqlite3.so.0").status, 4);
  EXPECT_EQ(run(host + "--db /nonexistent --role-password pw").status, 5);
  EXPECT_EQ(run(host + db + "--language").status, 2);
}

}  // namespace
}  // namespace etq
