// Every command of every window is within reach of the keyboard: no two
// controls of one window share an access key, or Alt and that letter
// would do nothing at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "AccessKeys.h"
#include "Engines.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "errors/Erro.h"
#include "errors/ProcessarContabilizacaoInconsistencia.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "export_window/ExpotarEtiquetasSisAtakLeiautes.h"
#include "forms/SingleForm5.h"
#include "print/Preview.h"
#include "print/PrintForm5.h"
#include "print/RelatorioExportar.h"
#include "search/PesquisaGlobal.h"
#include "search/PesquisaGlobal2.h"
#include "search/PesquisaGlobal5.h"
#include "search/PesquisaGlobal5Report.h"

namespace etq {
namespace {

TEST(AccessKeyCheck, FindsTwoControlsOnOneKey) {
  QWidget window;
  window.setObjectName("Janela");
  auto* find = new QPushButton("&Localizar", &window);
  find->setObjectName("Localizar");
  auto* layouts = new QPushButton("&Leiautes", &window);
  layouts->setObjectName("Leiautes");
  new QPushButton("&Sair", &window);
  const QStringList clashes = test::accessKeyClashes(window);
  ASSERT_EQ(clashes.size(), 1);
  EXPECT_TRUE(clashes[0].contains("Alt+L")) << clashes[0].toStdString();
  EXPECT_TRUE(clashes[0].contains("Localizar") && clashes[0].contains("Leiautes"));

  layouts->setText("L&eiautes");
  EXPECT_TRUE(test::accessKeyClashes(window).isEmpty());
  layouts->setText("&Leiautes");
  layouts->hide();  // a hidden control takes no key
  EXPECT_TRUE(test::accessKeyClashes(window).isEmpty());
}

class EveryWindow : public testing::Test {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, test::TestEngine::Sqlite);
    Query company(m_db);
    company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    company.paramByName("empresa").setFloat(1);
    company.execSql();
  }

  Database m_db{"Data_Base"};
};

TEST_F(EveryWindow, GivesEachAccessKeyToOneControl) {
  // Each window as its users get it: made as the module makes it, shown
  // where that is how it is used, so that what its show step hides is
  // hidden.
  std::vector<std::pair<std::unique_ptr<QWidget>, bool>> windows;
  const auto add = [&](std::unique_ptr<QWidget> w, bool show) {
    windows.emplace_back(std::move(w), show);
  };
  add(createForm<TF_ExpotarEtiquetasSisAtak>(), true);
  add(createForm<TF_ExpotarEtiquetasSisAtakLeiautes>(), true);
  add(createForm<TF_Print_Form5>(), true);
  add(createForm<TF_RelatorioExportar>(), true);
  add(createForm<TF_ProcessarContabilizacaoInconsistencia>(), true);
  add(std::make_unique<TF_Preview>(), false);
  add(std::make_unique<TF_Erro>(), false);
  add(std::make_unique<TF_PesquisaGlobal>(), false);
  add(std::make_unique<TF_PesquisaGlobal2>(), false);
  add(std::make_unique<TF_PesquisaGlobal5>(), false);
  add(std::make_unique<TF_PesquisaGlobal5Report>(), false);
  for (auto& [window, show] : windows) {
    if (show) window->show();
    const QStringList clashes = test::accessKeyClashes(*window);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join("\n").toStdString();
    window->hide();
  }
}

}  // namespace
}  // namespace etq
