#include <gtest/gtest.h>

#include <QHeaderView>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ErrorsFixture.h"
#include "errors/InconsistencySession.h"
#include "errors/ProcessarContabilizacaoInconsistencia.h"
#include "forms/DataGrid.h"
#include "forms/ToolBar.h"

namespace etq {
namespace {

class InconsistencyWindow : public test::ErrorsFixture {
 protected:
  void SetUp() override {
    ErrorsFixture::SetUp();
    m_db.setStatementObserver([this](const std::string& sql) { m_statements.push_back(sql); });
  }
  std::vector<std::string> m_statements;
};

TEST_P(InconsistencyWindow, ReadsWithTheStatementAsWrittenAndShowsTheGridAsLaidOut) {
  auto form = createForm<TF_ProcessarContabilizacaoInconsistencia>();
  const std::string statement =
      "select i.*,\n"
      "       substr(i.descricao_erro, 1, 250) descricao\n"
      "  from velor_fis.inconsistencia_contabilizacao i\n"
      "order by i.data,\n"
      "         i.especie";
  EXPECT_EQ(std::count(m_statements.begin(), m_statements.end(), statement), 1);

  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
  EXPECT_EQ(form->size(), QSize(885, 560));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

  ToolBar* bar = form->ToolBar1;
  EXPECT_EQ(bar->indexOf(form->ToolButton1), bar->indexOf(form->B_Sair) + 1);
  EXPECT_EQ(bar->indexOf(form->B_Imprime), bar->indexOf(form->ToolButton1) + 1);
  EXPECT_EQ(form->ToolButton1->width(), 8);
  EXPECT_EQ(form->B_Imprime->size(), QSize(65, 26));
  EXPECT_EQ(form->B_Imprime->text(), "&Imprime");
  EXPECT_EQ(form->B_Imprime->toolTip(), QString::fromUtf8("Imprimir o relatório"));

  form->show();
  DataGrid* grid = form->cxGrid1DBTableView1;
  QHeaderView* header = grid->horizontalHeader();
  const std::pair<const char*, int> columns[] = {
      {"CODIGO_EMPRESA", 76}, {"DATA", 74}, {"CHAVE", 69}, {"ESPECIE", 126}, {"DOCUMENTO", 146},
  };
  int used = 0;
  for (const auto& [field, width] : columns) {
    SCOPED_TRACE(field);
    const int column = grid->columnOfField(field);
    ASSERT_GE(column, 0);
    EXPECT_EQ(header->sectionSize(column), width);
    used += width;
  }
  // The description takes the rest of the grid's width.
  const int description = grid->columnOfField("DESCRICAO");
  ASSERT_GE(description, 0);
  EXPECT_EQ(header->sectionSize(description), grid->viewport()->width() - used);
  EXPECT_TRUE(header->defaultAlignment().testFlag(Qt::AlignHCenter));
  EXPECT_EQ(grid->model()->headerData(description, Qt::Horizontal).toString(),
            QString::fromUtf8("Descrição"));
}

// The session leaves its changes to the host's transaction.
TEST_P(InconsistencyWindow, TheSessionIssuesNoCommit) {
  addPending(1, "2024-03-05 00:00:00", "NF SAIDA", "000000001", "Conta inexistente.");
  test::modalsDuring([] { runInconsistencySession(); },
                     [](QWidget* w) {
                       qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w)->B_Sair->click();
                     });
  ASSERT_FALSE(m_statements.empty());
  for (std::string sql : m_statements) {
    std::transform(sql.begin(), sql.end(), sql.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(sql.find("COMMIT"), std::string::npos) << sql;
  }
  EXPECT_EQ(recordedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistencyWindow, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
