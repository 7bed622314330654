/*
 * Drives the TF_PesquisaGlobal2 search dialog on each engine over the customer table. open()
 * queues an action to run once the modal dialog shows and arms a five-second reject so Open always
 * returns. It then calls Open with the SQL, result field, default field, operator and style, and
 * returns the chosen Value. The tests cover the operator list and window size, a single row found,
 * Enter in the search bar, ROWID columns, the plain-list style, sorting under a filter, and that
 * odd typed values are treated only as values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ModalDriver.h"
#include "VariantFixture.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "search/PesquisaGlobal2.h"

namespace etq {
namespace {

// Each column is aliased as Codigo, Nome and Cidade, and the rows are ordered by ID.
const QString kClients =
    "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\" FROM VELOR.CLIENTES ORDER BY ID";

class SearchDialog2 : public test::CustomerTable {
 protected:
  // By default: operator 1, word-search style, the customer SQL, result field 1 and default field
  // 2.
  Value open(std::function<void(TF_PesquisaGlobal2&)> act, int defaultOperator = 1,
             pgStyle style = pgStyle::pgWordSearch, const QString& sql = kClients,
             int resultField = 1, int defaultField = 2) {
    // The action runs inside the modal loop that Open starts. The timer ends that loop if the
    // action leaves the dialog open.
    test::whenModalAppears(whileThisTestRuns([this, act] { act(m_dialog); }));
    QTimer::singleShot(5000, &m_dialog, [this] { m_dialog.reject(); });
    return m_dialog.Open(sql, resultField, defaultField, defaultOperator, style);
  }
  static std::vector<std::string> names(TF_PesquisaGlobal2& d) {
    // The texts shown in the grid's Nome column, in row order.
    return test::columnTexts(d.DBGrid1, d.DBGrid1->columnOfField("Nome"));
  }

  TF_PesquisaGlobal2 m_dialog;
};

TEST_P(SearchDialog2, ContendoHeadsTheOperatorsAndTheWindowIsWider) {
  QStringList captions;
  QString preselected;
  std::vector<std::string> found;
  open([&](TF_PesquisaGlobal2& d) {
    for (int i = 0; i < d.ComboBox2->count(); ++i) captions << d.ComboBox2->itemText(i);
    preselected = d.ComboBox2->currentText();
    test::typeInto(d.Word_Search, "silva");
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
    found = names(d);
    d.reject();
  });
  EXPECT_EQ(captions,
            (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
  EXPECT_EQ(preselected, "Contendo");
  EXPECT_EQ(found, (std::vector<std::string>{"JOAO DA SILVA", "MARIA SILVA"}));
  // The dialog is expected to be 705 by 440.
  EXPECT_EQ(m_dialog.size(), QSize(705, 440));
}

TEST_P(SearchDialog2, ASingleRowFoundWaitsForEnterInTheGrid) {
  bool stillOpen = false, gridFocused = false;
  int rows = -1;
  const Value v = open([&](TF_PesquisaGlobal2& d) {
    test::typeInto(d.Word_Search, "maria");
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
    // A search that finds one row keeps the dialog open and moves the focus to the grid. Enter
    // there accepts the row.
    stillOpen = d.isVisible();
    rows = d.DBGrid1->model()->rowCount();
    gridFocused = QApplication::focusWidget() == d.DBGrid1;
    QTest::keyClick(d.DBGrid1, Qt::Key_Return);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(gridFocused);
  // The Value returned is the result field of the accepted row, here 3.
  EXPECT_EQ(v.asInteger(), 3);
}

// Enter anywhere in the search bar searches; elsewhere it accepts.
TEST_P(SearchDialog2, EnterOnTheSearchBarSearchesInsteadOfAccepting) {
  // Enter in each of these controls must search and must not close the dialog.
  for (const char* control : {"ComboBox1", "ComboBox2", "RadioIdentico", "B_Pesquisa"}) {
    bool stillOpen = false;
    std::vector<std::string> found;
    open([&](TF_PesquisaGlobal2& d) {
      d.Word_Search->setText("SILVA");
      test::pressEnterIn(d.findChild<QWidget*>(control));
      stillOpen = d.isVisible();
      found = names(d);
      d.reject();
    });
    EXPECT_TRUE(stillOpen) << control;
    EXPECT_EQ(found, (std::vector<std::string>{"JOAO DA SILVA", "MARIA SILVA"})) << control;
  }
  // No error was recorded across all four rounds.
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(SearchDialog2, RowIdIsListedAndShownLikeAnyColumn) {
  QStringList columns;
  bool shown = false;
  const Value v = open(
      [&](TF_PesquisaGlobal2& d) {
        for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
        const int column = d.DBGrid1->columnOfField("ROWID");
        shown = column >= 0 && !d.DBGrid1->isColumnHidden(column);
        // Selecting the second row and pressing Enter returns its ROWID, 2.
        d.DBGrid1->setCurrentRow(1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
      },
      1, pgStyle::pgWordSearch,
      "SELECT ID \"ROWID\", NOME \"Nome\" FROM VELOR.CLIENTES ORDER BY ID");
  EXPECT_EQ(columns, (QStringList{"ROWID", "Nome"}));
  EXPECT_TRUE(shown);
  EXPECT_EQ(v.asInteger(), 2);
}

TEST_P(SearchDialog2, APlainListHidesTheBarAndIgnoresF3) {
  bool barShown = true, gridFocused = false;
  int rows = -1;
  const Value v = open(
      [&](TF_PesquisaGlobal2& d) {
        barShown = d.Panel1->isVisible();
        gridFocused = QApplication::focusWidget() == d.DBGrid1;
        d.ComboBox2->setCurrentIndex(3);  // "=" with an empty box would find nothing
        // In the pgSingle style F3 has no effect, so all six rows stay listed.
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        rows = d.DBGrid1->model()->rowCount();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
      },
      1, pgStyle::pgSingle);
  EXPECT_FALSE(barShown);
  EXPECT_TRUE(gridFocused);
  EXPECT_EQ(rows, 6);
  // Escape cancels, so the Value is null.
  EXPECT_TRUE(v.isNull());
}

TEST_P(SearchDialog2, TitleClicksKeepTheFilter) {
  std::vector<std::string> sorted;
  open(
      [&](TF_PesquisaGlobal2& d) {
        d.ComboBox1->setCurrentIndex(2);  // Cidade
        test::typeInto(d.Word_Search, "barretos");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Codigo"));
        sorted = test::columnTexts(d.DBGrid1, d.DBGrid1->columnOfField("Codigo"));
        d.reject();
      },
      1, pgStyle::pgWordSearch,
      "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\" FROM VELOR.CLIENTES "
      "ORDER BY ID DESC");
  // The title click sorts the filtered rows by Codigo ascending, even though the SQL orders them
  // descending, and the filter still holds.
  EXPECT_EQ(sorted, (std::vector<std::string>{"1", "3", "5"}));
}

TEST_P(SearchDialog2, HostileValuesStayValues) {
  for (const std::string& hostile : test::hostileValues()) {
    for (int op : {1, 4}) {  // LIKE and "="
      // Clears the recorded statements so each round checks only its own statements.
      takeStatements();
      int rows = -1;
      open(
          [&](TF_PesquisaGlobal2& d) {
            d.RadioIdentico->setChecked(true);
            test::typeInto(d.Word_Search, QString::fromStdString(hostile));
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            rows = d.DBGrid1->model()->rowCount();
            d.reject();
          },
          op);
      // The typed text matches no customer.
      EXPECT_EQ(rows, 0) << hostile;
      // None of the statements sent may hold the words test::hasInjectedWords looks for.
      for (const std::string& sql : takeStatements())
        EXPECT_FALSE(test::hasInjectedWords(sql)) << sql;
    }
  }
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
  // The table still holds its six rows after every round.
  EXPECT_EQ(count("SELECT COUNT(*) FROM VELOR.CLIENTES"), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchDialog2, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
