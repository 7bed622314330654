/*
 * Drives the TF_PesquisaGlobal5Report dialog, a search that can mark rows and returns their keys,
 * on each engine over the customer table. open() fills parametrosPesquisa with the SQL, the
 * multiple-selection flag and the result field, queues an optional action and calls Open. Open
 * returns a list of keys, or null when cancelled or failing. The tests cover marking by clicks,
 * double click and buttons, the immediate return of a single row, the columns shown with and
 * without a mark column, the active and inactive boxes, row colours, how a mention of ATIVO turns
 * the filter on, and failures. After every call the parameters must be back at their defaults,
 * which expectDefaultParameters checks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ModalDriver.h"
#include "VariantFixture.h"
#include "base/AsciiCase.h"
#include "search/MarkGridModel.h"
#include "search/PesquisaGlobal5Report.h"

namespace etq {
namespace {

// The mark column first, the active state last, as callers write them.
const QString kMarked =
    "SELECT 0 SEL, ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\", ATIVO FROM VELOR.CLIENTES "
    "ORDER BY ID";
// The same columns without the SEL mark column, for single selection.
const QString kUnmarked =
    "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\", ATIVO FROM VELOR.CLIENTES "
    "ORDER BY ID";

using Dialog = TF_PesquisaGlobal5Report;

class ReportSearch : public test::CustomerTable {
 protected:
  // Opens the dialog; `act` (when given) runs inside it once it shows. A
  // dialog still open five seconds later is cancelled.
  std::unique_ptr<QStringList> open(std::function<void(Dialog&)> act, const QString& sql = kMarked,
                                    bool multi = true, int resultField = 1) {
    // Set before every Open. Open returns them to their defaults afterwards.
    m_dialog.parametrosPesquisa.Sql = sql;
    m_dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
    m_dialog.parametrosPesquisa.ResultField = resultField;
    // Without an action, a dialog that stays open is only closed by the five-second reject.
    if (act) test::whenModalAppears(whileThisTestRuns([this, act] { act(m_dialog); }));
    QTimer::singleShot(5000, &m_dialog, [this] { m_dialog.reject(); });
    return m_dialog.Open();
  }
  static std::vector<std::string> codes(Dialog& d) {
    // Column texts are read through the model's field lookup for Codigo.
    return test::columnTexts(d.grdPesquisa, d.grdModel->columnOfField("Codigo"));
  }
  // The defaults are: no SQL, result field 1, default field 2, operator 3, no active-field name,
  // word search and single selection.
  void expectDefaultParameters() {
    const TParametrosPesquisa& p = m_dialog.parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(p.Style, pgStyle::pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
  }
  // The last statement the dialog built, failed or not, holds `upperText`.
  bool lastSqlHolds(const std::string& upperText) {
    // The statement text is upper-cased in ASCII before the search, so the callers pass upper-case
    // text.
    return asciiUpper(std::as_const(m_dialog.Query).sql().text()).find(upperText) !=
           std::string::npos;
  }

  Dialog m_dialog;
};

TEST_P(ReportSearch, DoubleClickAddsItsRowToTheMarkedOnesWithoutWritingAnything) {
  std::vector<std::string> shown;
  Qt::CheckState firstMark = Qt::Unchecked;
  // Rows 0 and 1 are marked with their boxes. The double click on row 2 adds that row, and the
  // call returns all three keys.
  const auto keys = open([&](Dialog& d) {
    shown = codes(d);
    test::clickCell(d.grdPesquisa, 0, Dialog::grdColunSelecionado);
    test::clickCell(d.grdPesquisa, 1, Dialog::grdColunSelecionado);
    firstMark = d.grdModel->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    test::doubleClickCell(d.grdPesquisa, 2, 2);
  });
  // Shown with "Ativos" and the empty search: active rows with a name.
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(firstMark, Qt::Checked);
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (QStringList{"1", "2", "4"}));
  // Every statement sent starts with SELECT, so marking writes nothing to the database.
  for (const std::string& sql : m_statements) EXPECT_EQ(sql.rfind("SELECT", 0), 0u) << sql;
  EXPECT_TRUE(m_errors.empty());
  expectDefaultParameters();
}

struct MarkCase {
  std::vector<const char*> steps;  // "m<row>": click its box; "all", "none", "inv": the buttons
  QStringList keys;
};

TEST_P(ReportSearch, TheMarkButtonsWalkEveryRowAndKeepTheCurrentOne) {
  // Keys 1, 2 and 4 are rows 0, 1 and 2. Marking row 0 and inverting leaves 2 and 4. Inverting
  // first marks all three, and then m2 unmarks key 4, leaving 1 and 2.
  const MarkCase cases[] = {
      {{"m0", "inv"}, {"2", "4"}}, {{"all"}, {"1", "2", "4"}},  {{"all", "none"}, {}},
      {{"m0", "m0"}, {}},          {{"inv", "m2"}, {"1", "2"}},
  };
  for (const auto& c : cases) {
    int currentAfter = -1;
    const auto keys = open([&](Dialog& d) {
      d.setCurrentRow(1);
      for (std::string step : c.steps) {
        // The row is one digit after the 'm', taken as a number from 0 to 9.
        if (step[0] == 'm') test::clickCell(d.grdPesquisa, step[1] - '0', 0);
        if (step == "all") d.b_SelecionarTodos->click();
        if (step == "none") d.b_DesmarcarTodos->click();
        if (step == "inv") d.b_InverterSelecao->click();
        // The current row is recorded after each button step.
        if (step[0] != 'm') currentAfter = d.currentRow();
      }
      d.B_OK->click();
    });
    ASSERT_TRUE(keys) << c.steps.size();
    EXPECT_EQ(*keys, c.keys) << c.keys.join(",").toStdString();
    // The current-row check is made only for cases that start with a button.
    if (c.steps[0][0] != 'm') {
      EXPECT_EQ(currentAfter, 1);
    }
  }
}

struct SingleRowCase {
  const char* sql;
  bool multi;
  int resultField;
  const char* key;
};

// The search on show finds one row: it is the answer, marked or not.
TEST_P(ReportSearch, ASingleRowIsReturnedAtOnceMarkedOrNot) {
  const SingleRowCase cases[] = {
      {"SELECT 0 SEL, ID \"Codigo\", NOME \"Nome\", ATIVO FROM VELOR.CLIENTES WHERE ID = 4", true,
       2, "D'AVILA CARNES"},  // counted from 0: SEL, Codigo, Nome
      {"SELECT ID \"Codigo\", NOME \"Nome\", ATIVO FROM VELOR.CLIENTES WHERE ID = 4", false, 2,
       "D'AVILA CARNES"},
      {"SELECT 0 SEL, ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES WHERE ID = 3", true, 1, "3"},
  };
  for (const auto& c : cases) {
    // With no action and a single row found, Open returns that row's key on its own.
    const auto keys = open(nullptr, c.sql, c.multi, c.resultField);
    ASSERT_TRUE(keys) << c.sql;
    EXPECT_EQ(*keys, QStringList{c.key}) << c.sql;
  }
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(ReportSearch, WithoutMultipleSelectionTheCurrentRowIsReturned) {
  QStringList columns;
  std::vector<bool> hidden;
  bool buttonsShown = true;
  const auto keys = open(
      [&](Dialog& d) {
        for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
        // The hidden list has eleven entries, so grdAtivo is column 10.
        for (int c = 0; c <= Dialog::grdAtivo; ++c)
          hidden.push_back(d.grdPesquisa->isColumnHidden(c));
        buttonsShown = d.pnlMultiplasSelecao->isVisible();
        d.setCurrentRow(1);
        // Enter in the grid returns the current row, row 1, by result field 2 (its Nome, in the
        // case it is stored in).
        test::pressEnterIn(d.grdPesquisa);
      },
      kUnmarked, false, 2);
  EXPECT_EQ(columns, (QStringList{"Codigo", "Nome", "Cidade"}));
  // No box column; Codigo, Nome, Cidade; the active state and the rest hidden.
  EXPECT_EQ(hidden, (std::vector<bool>{true, false, false, false, true, true, true, true, true,
                                       true, true}));
  EXPECT_FALSE(buttonsShown);
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, QStringList{"joao pereira"});
}

TEST_P(ReportSearch, WithMultipleSelectionTheMarkColumnIsABoxAndNotASearchColumn) {
  QStringList columns;
  QString boxTitle;
  std::vector<bool> hidden;
  open([&](Dialog& d) {
    for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
    // The box column's title is empty.
    boxTitle = d.grdModel->headerData(0, Qt::Horizontal).toString().trimmed();
    for (int c = 0; c <= Dialog::grdAtivo; ++c) hidden.push_back(d.grdPesquisa->isColumnHidden(c));
    d.reject();
  });
  EXPECT_EQ(columns, (QStringList{"Codigo", "Nome", "Cidade"}));
  // With multiple selection the box column is shown, but it is not offered as a search column.
  EXPECT_TRUE(boxTitle.isEmpty());
  EXPECT_EQ(hidden, (std::vector<bool>{false, false, false, false, true, true, true, true, true,
                                       true, true}));
}

struct ActiveCase {
  std::vector<const char*> clicks;  // check boxes clicked, in order
  std::vector<std::string> codes;
};

TEST_P(ReportSearch, TheActiveBoxesFilterEachSearch) {
  // Only Ativos is checked at first, giving 1, 2 and 4. Checking Inativos as well adds 3 and 6.
  // Clearing Ativos then leaves only the inactive rows, 3 and 6.
  const ActiveCase cases[] = {
      {{}, {"1", "2", "4"}},
      {{"chkInativos"}, {"1", "2", "3", "4", "6"}},
      {{"chkInativos", "chkAtivos"}, {"3", "6"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    open([&](Dialog& d) {
      for (const char* box : c.clicks)
        QTest::mouseClick(d.findChild<QCheckBox*>(box), Qt::LeftButton);
      shown = codes(d);
      d.reject();
    });
    EXPECT_EQ(shown, c.codes) << c.clicks.size();
  }
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(ReportSearch, BothBoxesClearedRefuseToSearch) {
  QString message;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<std::string> shown;
  bool stillOpen = false;
  open([&](Dialog& d) {
    // The handler records the message and then presses the box so the test can go on.
    test::whenMessageAppears([&](QMessageBox* box) {
      message = box->text();
      icon = box->icon();
      test::press(box);
    });
    // Clearing Ativos leaves both boxes clear. A message is shown, no search runs and the earlier
    // rows stay.
    QTest::mouseClick(d.chkAtivos, Qt::LeftButton);  // "Inativos" is clear already
    shown = codes(d);
    stillOpen = d.isVisible();
    d.reject();
  });
  EXPECT_EQ(message, QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(ReportSearch, MarkedRowsAreWhiteOnBlueAndInactiveOnesRed) {
  // Column 2 is Nome, after the box column and Codigo.
  auto colour = [](Dialog& d, int row, int role) {
    return d.grdModel->index(row, 2).data(role).value<QColor>();
  };
  QColor inactiveText, activeText, markedText, markedBack;
  open([&](Dialog& d) {
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);  // rows 1, 2, 3, 4, 6
    // With both boxes checked, row 2 is key 3, which is inactive, and row 1 is key 2, which is
    // active.
    inactiveText = colour(d, 2, Qt::ForegroundRole);
    activeText = colour(d, 1, Qt::ForegroundRole);
    // Once marked, row 2's text is white on the marked background, no longer red.
    test::clickCell(d.grdPesquisa, 2, 0);
    markedText = colour(d, 2, Qt::ForegroundRole);
    markedBack = colour(d, 2, Qt::BackgroundRole);
    d.reject();
  });
  EXPECT_EQ(inactiveText, QColor(Qt::red));
  EXPECT_EQ(activeText, QColor(Qt::black));
  EXPECT_EQ(markedText, QColor(Qt::white));
  // The background colour expected for marked rows.
  EXPECT_EQ(markedBack, QColor(10, 36, 106));
}

struct AtivoCase {
  const char* what;
  const char* sql;
  const char* nomeCampoAtivo;
  bool listed;         // the call ends with a list (several rows: cancelled with OK)
  bool panel;          // the active panel shows
  const char* filter;  // upper-cased text of the active condition, "" for none
};

TEST_P(ReportSearch, AnyMentionOfAtivoTurnsTheActiveFilterOn) {
  // A column ATIVO or a given column name turns the panel and the filter on. In the last two cases
  // the filter is added, but the call ends without a list.
  const AtivoCase cases[] = {
      {"a column ATIVO", "SELECT ID \"Codigo\", NOME \"Nome\", ATIVO FROM VELOR.CLIENTES", "", true,
       true, "AND ATIVO = 1"},
      {"no mention", "SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES", "", true, false,
       ""},
      {"a given column", "SELECT ID \"Codigo\", NOME \"Nome\", ATIVO SITUACAO FROM VELOR.CLIENTES",
       "situacao", true, true, "AND SITUACAO = 1"},
      // Inside another name: the filter names ATIVO, which the result lacks.
      {"inside another name",
       "SELECT ID \"Codigo\", NOME \"Nome\", ATIVO \"SITUACAO_ATIVOS\" FROM VELOR.CLIENTES", "",
       false, true, "AND ATIVO = 1"},
      {"in lower case", "SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES WHERE ativo = 1",
       "", false, true, "AND ATIVO = 1"},
  };
  for (const auto& c : cases) {
    bool panel = false;
    m_dialog.parametrosPesquisa.nomeCampoAtivo = c.nomeCampoAtivo;
    // An action is given only for listed cases: it reads whether the panel is visible and then
    // clicks OK.
    const auto keys = open(c.listed ? std::function<void(Dialog&)>([&](Dialog& d) {
                             panel = d.pnlAtivo->isVisible();
                             d.B_OK->click();
                           })
                                    : nullptr,
                           c.sql, false);
    EXPECT_EQ(static_cast<bool>(keys), c.listed) << c.what;
    if (c.listed) {
      EXPECT_EQ(panel, c.panel) << c.what;
    }
    // An empty filter text means the last statement must hold no "AND " at all.
    if (*c.filter) {
      EXPECT_TRUE(lastSqlHolds(c.filter)) << c.what;
    } else {
      EXPECT_FALSE(lastSqlHolds("AND ")) << c.what;
    }
    expectDefaultParameters();
  }
  EXPECT_TRUE(m_errors.empty());  // failures inside Open are not reported
}

struct FailureCase {
  const char* sql;
  bool multi;
  int resultField;
};

TEST_P(ReportSearch, FailuresInsideOpenGiveNoListAndNoMessage) {
  // The three cases are an unknown column, and a result field beyond the last column both without
  // and with the SEL column.
  const FailureCase cases[] = {
      {"SELECT NOPE FROM VELOR.CLIENTES", false, 1},
      {"SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES WHERE ID = 4", false, 3},
      {"SELECT 0 SEL, ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES WHERE ID = 4", true, 3},
  };
  for (const auto& c : cases) {
    // Set before every case. The check below confirms it is cleared again even when Open fails.
    m_dialog.parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    EXPECT_FALSE(open(nullptr, c.sql, c.multi, c.resultField)) << c.sql;
    // A failed Open leaves the dialog hidden.
    EXPECT_FALSE(m_dialog.isVisible());
    expectDefaultParameters();
  }
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(ReportSearch, CancellingGivesNoListAndResetsTheParameters) {
  // Changed before the call, so the reset to operator 3 after Escape is visible.
  m_dialog.parametrosPesquisa.DefaultOperator = 1;
  EXPECT_FALSE(open([](Dialog& d) { QTest::keyClick(d.Word_Search, Qt::Key_Escape); }));
  expectDefaultParameters();
}

TEST_P(ReportSearch, HostileValuesStayValues) {
  for (const std::string& hostile : test::hostileValues()) {
    for (int op : {3, 4}) {  // LIKE and "="
      takeStatements();
      int rows = -1;
      m_dialog.parametrosPesquisa.DefaultOperator = op;
      open([&](Dialog& d) {
        // Identical is checked, so the typed text is compared whole and not searched inside the
        // names.
        d.RadioIdentico->setChecked(true);
        test::typeInto(d.Word_Search, QString::fromStdString(hostile));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        rows = d.grdModel->rowCount();
        d.reject();
      });
      // The typed text matches no customer.
      EXPECT_EQ(rows, 0) << hostile;
      for (const std::string& sql : takeStatements())
        EXPECT_FALSE(test::hasInjectedWords(sql)) << sql;
    }
  }
  // A column name is an identifier, whatever it holds.
  m_dialog.parametrosPesquisa.nomeCampoAtivo = "X\" = 1 OR 1 = 1; DELETE FROM VELOR.CLIENTES; --";
  // This active-column name gives no list, and the statements sent must still hold none of the
  // checked words.
  EXPECT_FALSE(open(nullptr));
  for (const std::string& sql : takeStatements()) EXPECT_FALSE(test::hasInjectedWords(sql)) << sql;
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
  // The table still holds its six rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM VELOR.CLIENTES"), 6);
}

// One instance per engine from test::testEngines, each named by test::engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ReportSearch, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
