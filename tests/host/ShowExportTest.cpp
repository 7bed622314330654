#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "Engines.h"
#include "ModalDriver.h"
#include "app/ModuleApplication.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "data/DataModule.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/Query.h"
#include "errors/Erro.h"
#include "host/Module.h"
#include "search/PesquisaGlobal.h"
#include "search/PesquisaGlobal2.h"
#include "search/PesquisaGlobal5.h"
#include "search/PesquisaGlobal5Report.h"

namespace etq {
namespace {

double g_frozenNow = 0;
double frozenNow() { return g_frozenNow; }

// The embedded server's clock and the local one both read the frozen clock,
// so the difference between them is exactly the server's offset.
class ClockCheck : public testing::Test {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    g_frozenNow = toDayCount({2024, 2, 13, 10, 0, 0});
    setClockSource(frozenNow);
  }
  void TearDown() override { setClockSource(nullptr); }
  void serverAhead(int seconds) {
    Query q(m_db);
    q.setSql("UPDATE " + m_db.connection().dialect().settingsTable() +
             " SET VALUE = :V WHERE NAME = 'CLOCK_OFFSET_SECONDS'");
    q.paramByName("V").setText(std::to_string(seconds));
    q.execSql();
  }
  // Shows a window modally; returns whether it appeared and the text of a
  // message box shown instead, answering either.
  std::pair<bool, QString> showModal() {
    QPointer<QDialog> window = new QDialog;
    bool appeared = false;
    QString message;
    test::whenModalAppears([&](QWidget* w) {
      if (w == window) {
        appeared = true;
        window->reject();
      } else {
        message = test::messageText(w);
        m_messageTitle = w->windowTitle();
        test::press(w);
      }
    });
    MostraExportacao(window, true);
    EXPECT_TRUE(window.isNull());  // destroyed whatever happened
    return {appeared, message};
  }

  test::FreshDatabase m_fresh{test::TestEngine::Sqlite};
  Database m_db{"Data_Base"};
  QString m_messageTitle;
};

TEST_F(ClockCheck, ExactlyThreeHoursApartStillShowsTheWindow) {
  for (int seconds : {0, 10800, -10800}) {
    serverAhead(seconds);
    const auto [appeared, message] = showModal();
    EXPECT_TRUE(appeared) << seconds;
    EXPECT_TRUE(message.isEmpty()) << seconds;
  }
}

TEST_F(ClockCheck, OneSecondMoreGivesTheWarningAndNoWindow) {
  for (int seconds : {10801, -10801}) {
    serverAhead(seconds);
    const auto [appeared, message] = showModal();
    EXPECT_FALSE(appeared) << seconds;
    EXPECT_EQ(message, QString::fromUtf8("Data/hora do servidor é muito diferente do computador "
                                         "local."));
    // The module's word for a warning, not the host program's name.
    EXPECT_EQ(m_messageTitle, "Aviso");
  }
}

TEST_F(ClockCheck, ModelessNeedsNoClockAndIsKept) {
  serverAhead(86400);
  QPointer<QWidget> window = new QWidget;
  MostraExportacao(window, false);
  EXPECT_TRUE(window && window->isVisible());
  delete window.data();
}

// The module's life in this process, as the exports drive it. Its windows
// have no database to fill their lists from; those failures are kept here
// rather than shown in boxes nobody answers.
class ModuleLife : public testing::Test {
 protected:
  void SetUp() override {
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { m_failures.push_back(e.what()); });
  }
  void TearDown() override {
    if (!module::released()) module::libExit();
    ModuleApplication::instance().setExceptionHandler(nullptr);
  }
  std::vector<std::string> m_failures;
};

TEST_F(ModuleLife, TwoModelessWindowsAtOnce) {
  // A window opens only when it can fill its lists.
  Database db{"Data_Base"};
  test::configureSharedDemo(db, test::TestEngine::Sqlite);
  module::startUp();
  module::openExportWindow(false);
  QPointer<QWidget> first = F_ExpotarEtiquetasSisAtak;
  module::openExportWindow(false);
  QPointer<QWidget> second = F_ExpotarEtiquetasSisAtak;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.data(), second.data());
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Exportar Etiquetas  Expedidas"));
  delete first.data();
  delete second.data();
}

TEST_F(ModuleLife, LongLivedObjectsAreMadeAtLoadAndReleasedInOrder) {
  module::startUp();
  ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 &&
              F_PesquisaGlobal5Report && F_Erro && DataModule_Library);
  QPointer<TF_PesquisaGlobal5Report> report = F_PesquisaGlobal5Report;
  std::vector<std::string> order;
  for (QObject* o : std::initializer_list<QObject*>{
           F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro, DataModule_Library}) {
    QObject::connect(o, &QObject::destroyed,
                     [&order, name = o->objectName().toStdString()] { order.push_back(name); });
  }
  module::libExit();
  EXPECT_EQ(order, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2",
                                             "F_PesquisaGlobal5", "F_Erro", "DataModule_Library"}));
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  // The report search stays until the module unloads.
  EXPECT_TRUE(report);
  module::unload();
  EXPECT_FALSE(report);
}

TEST_F(ModuleLife, LibExitWithoutDbSyncReleasesTheDataModule) {
  module::startUp();
  ASSERT_NE(DataModule_Library, nullptr);
  EXPECT_FALSE(DataModule_Library->Database1.connected());
  module::libExit();
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_TRUE(module::released());
  EXPECT_THROW(module::openExportWindow(false), Error);
}

}  // namespace
}  // namespace etq
