#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QPlainTextEdit>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "DemoOfItsOwn.h"
#include "Engines.h"
#include "ModalDriver.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "app/ModuleApplication.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "engine/RolePasswordHash.h"
#include "engine/postgres/PgConnection.h"
#include "errors/Erro.h"
#include "host/Module.h"

namespace etq {
namespace {

// A command's standard error goes to the test's.
using test::CommandRun;
using test::runCommand;

using test::DemoOfItsOwn;

class ErrorWindowsThroughTheHost : public testing::TestWithParam<test::TestEngine> {
 protected:
  // The real module in a host process that works for `company`, opens the
  // export window modally and reports (and closes) every modal window.
  CommandRun hostRun(DemoOfItsOwn& demo, int company) {
    const std::string dbsync = demo.postgres() ? "dbsync-pg" : "dbsync-sqlite";
    return runCommand(std::string("'" PROBE_BIN "' '" MODULE_PATH "' qapp load ") + dbsync + " '" +
                      demo.location() + "' company " + std::to_string(company) +
                      " report-modals modal lasterror libexit unload");
  }
};

// The demo's failure on request for company 98: the server's permission
// check fails as the export window opens; the error dialog shows the
// server's translation, and the window, which could list no company, does
// not open: the call fails.
TEST_P(ErrorWindowsThroughTheHost, ATranslatedServerErrorShowsTheErrorDialog) {
  DemoOfItsOwn demo(GetParam());
  const CommandRun o = hostRun(demo, 98);
  ASSERT_EQ(o.status, 0) << o.output;
  EXPECT_NE(
      o.output.find("modal F_Erro Falha de demonstração: o servidor recusou a operação pedida."),
      std::string::npos)
      << o.output;
  EXPECT_EQ(o.output.find("modal F_ExpotarEtiquetasSisAtak"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("lasterror The export window did not open: "), std::string::npos)
      << o.output;
}

// Company 99 fails with an accounting-consistency error: the demo user's
// three pending inconsistencies are listed, and cleared once closed.
TEST_P(ErrorWindowsThroughTheHost, AnAccountingErrorOpensTheInconsistencyReport) {
  DemoOfItsOwn demo(GetParam());
  ASSERT_EQ(demo.count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE"), 3);
  const CommandRun o = hostRun(demo, 99);
  ASSERT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("modal F_ProcessarContabilizacaoInconsistencia rows 3 Total:3"),
            std::string::npos)
      << o.output;
  EXPECT_EQ(o.output.find("modal F_Erro"), std::string::npos) << o.output;
  EXPECT_EQ(o.output.find("modal F_ExpotarEtiquetasSisAtak"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("lasterror The export window did not open: "), std::string::npos)
      << o.output;
  EXPECT_EQ(demo.count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE"), 0);
  EXPECT_EQ(demo.count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

// The way the README shows it: etiquetas-host --company 98 or 99, closing
// its windows after a while. The picture is of the window on top: the
// error dialog, or the inconsistency report; the export window does not
// open and the host says the call failed.
TEST_P(ErrorWindowsThroughTheHost, TheHostProgramReachesBothWindows) {
  struct Case {
    int company;
    QSize window;
  };
  for (const Case& c : {Case{98, QSize(479, 208)}, Case{99, QSize(885, 560)}}) {
    SCOPED_TRACE(c.company);
    DemoOfItsOwn demo(GetParam());
    test::TempDir shots;
    const std::string picture = shots / "window.png";
    const std::string where =
        demo.postgres() ? "--pg '" + demo.location() + "'" : "--db '" + demo.location() + "'";
    // A window left showing would keep the host waiting: a time limit makes
    // that a failure.
    const CommandRun o =
        runCommand(std::string("QT_QPA_PLATFORM=offscreen timeout 60 '" HOST_BIN "' ") + where +
                   " --company " + std::to_string(c.company) + " --exit-after 2 --screenshot '" +
                   picture + "' 2>&1");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(
        o.output.find("Ex_F_ExpotarEtiquetasExpedidas failed: The export window did not open"),
        std::string::npos)
        << o.output;
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), c.window);
    EXPECT_EQ(demo.count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE"),
              c.company == 99 ? 0 : 3);
    EXPECT_EQ(demo.count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
  }
}

// The host enabled its session's role with a password of its own (here
// not the module's, whose settings hold the default): a server's message
// that holds it, in any spelling, shows it nowhere: not in the error
// dialog nor its clipboard text, EtqLastError or either program's lines on
// standard error. etiquetas-host hands it over as the probe does, in the
// variable the module reads while it loads.
TEST_P(ErrorWindowsThroughTheHost, TheHostsRolePasswordReachesNoMessage) {
  const std::string password = "H0st-R0le-Pw";
  const std::vector<std::string> spellings = {password,
                                              "h0st-r0le-PW",
                                              "H0st-R0\nle-Pw",
                                              "H0st%2DR0le%2DPw",
                                              "483073742d52306c652d5077",
                                              "SDBzdC1SMGxlLVB3",
                                              "dmVsb3I6SDBzdC1SMGxlLVB3"};
  std::string failure = "ORA-20001: recusado:";
  for (const std::string& s : spellings) failure += " " + s;
  DemoOfItsOwn demo(GetParam());
  demo.setRolePassword(password);
  demo.setFailure(98, failure);
  const std::string shown = "ORA-20001: recusado: *** *** ***";
  const auto expectNone = [&](const CommandRun& o) {
    for (const std::string& s : spellings) EXPECT_EQ(o.output.find(s), std::string::npos) << s;
    // Whatever is left of one spelling is no secret either.
    EXPECT_EQ(o.output.find("R0le"), std::string::npos) << o.output;
  };

  const std::string where =
      demo.postgres() ? "--pg '" + demo.location() + "'" : "--db '" + demo.location() + "'";
  const CommandRun host =
      runCommand(std::string("QT_QPA_PLATFORM=offscreen timeout 60 '" HOST_BIN "' ") + where +
                 " --company 98 --role-password " + password + " --exit-after 2 2>&1");
  EXPECT_EQ(host.status, 1) << host.output;
  EXPECT_NE(host.output.find("etiquetas: The export window did not open: " + shown),
            std::string::npos)
      << host.output;
  EXPECT_NE(host.output.find("etiquetas-host: Ex_F_ExpotarEtiquetasExpedidas failed: The export "
                             "window did not open: " +
                             shown),
            std::string::npos)
      << host.output;
  expectNone(host);

  const std::string dbsync = demo.postgres() ? "dbsync-pg" : "dbsync-sqlite";
  const CommandRun probe = runCommand(
      std::string(kRolePasswordVariable) + "=" + password + " '" PROBE_BIN "' '" MODULE_PATH +
      "' qapp load " + dbsync + " '" + demo.location() +
      "' company 98 report-modals modal lasterror libexit unload 2>&1");
  EXPECT_EQ(probe.status, 0) << probe.output;
  // The output's stretch from `label` to the next `end`.
  const auto part = [&](const std::string& label, const std::string& end) {
    const size_t from = probe.output.find(label);
    if (from == std::string::npos) return std::string();
    return probe.output.substr(from, probe.output.find(end, from + 1) - from);
  };
  EXPECT_NE(part("modal F_Erro ", "\n").find(shown), std::string::npos) << probe.output;
  EXPECT_NE(part("\nclipboard ", "\nlasterror ").find(shown), std::string::npos) << probe.output;
  EXPECT_NE(probe.output.find("lasterror The export window did not open: " + shown),
            std::string::npos)
      << probe.output;
  expectNone(probe);
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorWindowsThroughTheHost,
                         testing::ValuesIn(test::testEngines()), test::engineParamName);

// In this process: after DBSync a failure of an event handler reaches the
// error dialog; after LibExit nothing is left to show one.
TEST(ErrorDialogInstall, DbSyncMakesTheErrorDialogTheHandlerUntilLibExit) {
  test::FreshDatabase fresh(test::TestEngine::Sqlite);
  auto host = openEmbedded(fresh.location(), EmbeddedOptions{});
  module::startUp();
  module::dbSync({host->engine(), host->nativeHandle()});
  QString shown;
  test::whenModalAppears([&](QWidget* w) {
    if (auto* memo = w->findChild<QPlainTextEdit*>("Memo1")) shown = memo->toPlainText();
    w->close();
  });
  guardEventHandler([] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
  EXPECT_NE(shown.indexOf("ORA-00942"), -1) << shown.toStdString();
  module::libExit();
  EXPECT_EQ(F_Erro, nullptr);
  guardEventHandler([] { throw std::runtime_error("after the release"); });  // no dialog, no crash
  ModuleApplication::instance().setExceptionHandler(nullptr);
}

}  // namespace
}  // namespace etq
