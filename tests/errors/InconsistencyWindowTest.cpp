/*
 * Exercises the inconsistency window directly, outside a session, with every statement the
 * database runs recorded by an observer. Creating the form runs its select, which must match the
 * expected text exactly. The tests check the window's size, toolbar order and column widths, that
 * a session run through the window never commits, and how the footer's count cell shows 100,003
 * rows. That cell shows the full count when the next column has no summary, and is shortened on
 * the left once it has one.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ErrorsFixture.h"
#include "errors/GridFooter.h"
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
    // Installed after the base SetUp; it only records and never fails a statement.
    m_db.setStatementObserver([this](const std::string& sql) { m_statements.push_back(sql); });
  }
  std::vector<std::string> m_statements;
};

TEST_P(InconsistencyWindow, ReadsWithTheStatementAsWrittenAndShowsTheGridAsLaidOut) {
  auto form = createForm<TF_ProcessarContabilizacaoInconsistencia>();
  // Compared byte for byte, newlines and indentation included, because the count matches whole
  // strings.
  const std::string statement =
      "select i.*,\n"
      "       substr(i.descricao_erro, 1, 250) descricao\n"
      "  from velor_fis.inconsistencia_contabilizacao i\n"
      "order by i.data,\n"
      "         i.especie";
  // Creating the form runs the select exactly once.
  EXPECT_EQ(std::count(m_statements.begin(), m_statements.end(), statement), 1);

  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
  EXPECT_EQ(form->size(), QSize(885, 560));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

  ToolBar* bar = form->ToolBar1;
  // The expected toolbar order is B_Sair, then ToolButton1, then B_Imprime.
  EXPECT_EQ(bar->indexOf(form->ToolButton1), bar->indexOf(form->B_Sair) + 1);
  EXPECT_EQ(bar->indexOf(form->B_Imprime), bar->indexOf(form->ToolButton1) + 1);
  EXPECT_EQ(form->ToolButton1->width(), 8);
  EXPECT_EQ(form->B_Imprime->size(), QSize(65, 26));
  EXPECT_EQ(form->B_Imprime->text(), "&Imprime");
  EXPECT_EQ(form->B_Imprime->toolTip(), QString::fromUtf8("Imprimir o relatório"));

  form->show();
  DataGrid* grid = form->cxGrid1DBTableView1;
  QHeaderView* header = grid->horizontalHeader();
  // The fixed widths sum to 76+74+69+126+146 = 491.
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
  // The description column takes whatever remains. For example, a viewport 860 wide leaves 860 −
  // 491 = 369.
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
  // Each statement is taken by value, so upper-casing the copy leaves m_statements untouched and
  // catches "commit" in any letter case.
  for (std::string sql : m_statements) {
    std::transform(sql.begin(), sql.end(), sql.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(sql.find("COMMIT"), std::string::npos) << sql;
  }
  // The recorded row is cleared even without a commit.
  EXPECT_EQ(recordedCount(), 0);
}

// 100,003 inconsistencies: at the window's size as it opens, the footer
// shows the count whole under the first column, running on under the next
// one, which has no summary, instead of cut at the column's edge
// ("otal:100,003"). Where the next column has a summary of its own, the
// count is shortened on the left and keeps its digits.
TEST_P(InconsistencyWindow, TheFooterShowsALargeCountWhole) {
  // The recursive query yields X = 1 to 100003 as CHAVE, with a null DATA and company 7.
  run("INSERT INTO VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO"
      " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
      " WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 100003)"
      " SELECT 7, NULL, X, 'NF SAIDA', 'DOC', 'Conta inexistente.' FROM N");
  auto form = createForm<TF_ProcessarContabilizacaoInconsistencia>();
  form->show();
  // Waiting for the window to be exposed lets the layout settle before anything is measured.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  GridFooter* footer = form->cxGrid1Footer;
  const QString total = footer->summary(0);
  // Only the start and end are checked, so whatever digit-group separator the locale uses is
  // allowed.
  EXPECT_TRUE(total.startsWith("Total:100") && total.endsWith("003")) << total.toStdString();
  const QLabel* cell = footer->cell(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(), total);
  EXPECT_LE(cell->fontMetrics().horizontalAdvance(total), cell->contentsRect().width());
  const QHeaderView* header = form->cxGrid1DBTableView1->horizontalHeader();
  // Maps the first section's left edge from the viewport into cxGrid1 coordinates and subtracts
  // the footer's x, giving the column start in the footer's own coordinates.
  const int columnStart = form->cxGrid1DBTableView1->viewport()
                              ->mapTo(form->cxGrid1, QPoint(header->sectionViewportPosition(0), 0))
                              .x() -
                          footer->x();
  EXPECT_EQ(cell->x(), columnStart);
  // A count shown whole needs no tooltip.
  EXPECT_TRUE(cell->toolTip().isEmpty());
  test::keepScreenshot(form.get(),
                       "inconsistencies-100003-" + QString::fromStdString(engineName(GetParam())));

  // Once column 1 has a summary, cell 0 is limited to column 0's width. It is then elided on the
  // left with "…", keeps its last five characters, such as "0,003", and carries the full count as
  // its tooltip.
  footer->setSummary(1, QStringLiteral("Data"));
  EXPECT_EQ(cell->width(), header->sectionSize(0));
  EXPECT_TRUE(cell->text().startsWith(QStringLiteral("…"))) << cell->text().toStdString();
  EXPECT_TRUE(cell->text().endsWith(total.right(5))) << cell->text().toStdString();
  EXPECT_LE(cell->fontMetrics().horizontalAdvance(cell->text()), cell->contentsRect().width());
  EXPECT_EQ(cell->toolTip(), total);
  // Only the cell's display is shortened; the stored summary keeps the full text.
  EXPECT_EQ(footer->summary(0), total);
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistencyWindow, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
