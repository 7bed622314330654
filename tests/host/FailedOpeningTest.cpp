// A window whose opening fails does not stay on the screen unusable: the
// user has seen why, and the host learns that the call failed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <string>
#include <vector>

#include "Engines.h"
#include "ModalDriver.h"
#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "host/Module.h"

namespace etq {
namespace {

class FailedOpening : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, GetParam());
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { m_shown.push_back(e.what()); });
  }
  void TearDown() override {
    workFor(1);
    ModuleApplication::instance().setExceptionHandler(nullptr);
  }
  void workFor(int company) {
    Query q(m_db);
    q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setFloat(company);
    q.execSql();
  }
  // Opens an export window as the entry point does; returns the failure
  // the call ends with (empty when it opened) and whether a window showed.
  std::pair<std::string, bool> open(bool modal) {
    QPointer<QWidget> window = createForm<TF_ExpotarEtiquetasSisAtak>().release();
    bool showed = false;
    std::string failure;
    // Scoped: a watcher left armed would act in a later test.
    test::duringModals(
        [&] {
          try {
            MostraExportacao(window, modal);
          } catch (const std::exception& e) {
            failure = e.what();
          }
        },
        [&](QWidget* w) {
          showed = true;
          w->close();
        });
    if (!modal && window) {
      showed = window->isVisible();
      delete window;
    }
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !modal) << "a modal window is gone after the call";
    return {failure, showed};
  }

  Database m_db{"Data_Base"};
  std::vector<std::string> m_shown;
};

// The demo's company 98: the permission check behind the company list
// fails as the window opens.
TEST_P(FailedOpening, AWindowThatCannotListItsCompaniesDoesNotOpen) {
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "modal" : "modeless");
    m_shown.clear();
    workFor(98);
    const auto [failure, showed] = open(modal);
    EXPECT_FALSE(showed);
    ASSERT_EQ(m_shown.size(), 1u) << "the user is told why, once";
    EXPECT_NE(failure.find("did not open"), std::string::npos) << failure;
    EXPECT_NE(failure.find(m_shown[0]), std::string::npos) << failure;
  }
  // Working for a company the server allows, the window opens again.
  m_shown.clear();
  workFor(1);
  const auto [failure, showed] = open(true);
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(showed);
  EXPECT_TRUE(m_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FailedOpening, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
