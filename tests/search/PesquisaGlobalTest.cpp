/*
 * Checks the older search dialog, which binds the typed text into the caller's :WordSearch
 * parameter and re-sorts by editing the caller's SQL text. The fixture's open() sets Query,
 * ResultField and WordSearch on the dialog, then drives it the same way as the other suite: an
 * action runs once the dialog appears, and a five-second timer cancels it. The tests cover
 * parameter patterns per mode, focus and box state on show, the row values kept for GetResults,
 * that hostile text never changes the statement, and how title clicks rewrite the text, including
 * the "Erro no filtro!" path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ModalDriver.h"
#include "VariantFixture.h"
#include "base/Errors.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "search/PesquisaGlobal.h"

namespace etq {
namespace {

// The only place typed text can enter this statement is the :WordSearch parameter.
const QString kByName =
    "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\" FROM VELOR.CLIENTES "
    "WHERE UPPER(NOME) LIKE :WordSearch";

class WordSearchDialog : public test::CustomerTable {
 protected:
  // Opens the dialog over `sql`; `act` runs inside it once it shows. A
  // dialog still open five seconds later is cancelled.
  Value open(std::function<void(TF_PesquisaGlobal&)> act, const QString& sql = kByName,
             int resultField = 1, bool wordSearch = true) {
    // The dialog reads its query, result column and WordSearch flag from these members when Open()
    // is called, so they must be set first.
    m_dialog.Query.setSql(sql.toStdString());
    m_dialog.ResultField = resultField;
    m_dialog.WordSearch = wordSearch;
    // The action is wrapped by whileThisTestRuns from CustomerTable before it is registered.
    test::whenModalAppears(whileThisTestRuns([this, act] { act(m_dialog); }));
    QTimer::singleShot(5000, &m_dialog, [this] { m_dialog.reject(); });
    return m_dialog.Open();
  }
  static void search(TF_PesquisaGlobal& d, const QString& text) {
    test::typeInto(d.Word_Search, text);
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
  }
  static std::vector<std::string> column(TF_PesquisaGlobal& d, const char* field) {
    return test::columnTexts(d.DBGrid1, d.DBGrid1->columnOfField(field));
  }

  TF_PesquisaGlobal m_dialog;
};

struct ModeCase {
  const char* mode;  // the radio button
  const char* text;
  // The exact value expected in :WordSearch after the search.
  const char* pattern;  // :WordSearch
  std::vector<std::string> names;
};

// RadioConteudo wraps the text as %TEXT%, RadioIniciado appends %, and RadioFinalizado trims the
// text and prepends %, so "  silva " becomes %SILVA. Only a-z are upper-cased, so "çã o" becomes
// "%çã O%". Even a single match leaves the dialog open, with focus in the grid.
TEST_P(WordSearchDialog, TheModesFillTheParameterAndNoRowIsTakenByItself) {
  const ModeCase cases[] = {
      {"RadioConteudo", "silva", "%SILVA%", {"JOAO DA SILVA", "MARIA SILVA"}},
      {"RadioIniciado", "maria", "MARIA%", {"MARIA SILVA"}},
      {"RadioFinalizado", "  silva ", "%SILVA", {"JOAO DA SILVA", "MARIA SILVA"}},
      {"RadioIniciado", "silva", "SILVA%", {}},
      {"RadioConteudo",
       "",
       "%%",
       {"JOAO DA SILVA", "joao pereira", "MARIA SILVA", "D'AVILA CARNES", "ZE DO ACOUGUE"}},
      {"RadioIniciado", "d'", "D'%", {"D'AVILA CARNES"}},
      {"RadioConteudo", "çã o", "%çã O%", {}},  // only a-z change
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    bool open = false, gridFocused = false;
    std::string parameter;
    this->open([&](TF_PesquisaGlobal& d) {
      d.findChild<QRadioButton*>(c.mode)->setChecked(true);
      search(d, QString::fromUtf8(c.text));
      names = column(d, "Nome");
      open = d.isVisible();
      gridFocused = QApplication::focusWidget() == d.DBGrid1;
      // Read while the dialog is open, before reject().
      parameter = d.Query.paramByName("WordSearch").value().asText();
      d.reject();
    });
    EXPECT_EQ(names, c.names) << c.mode << " " << c.text;
    EXPECT_EQ(parameter, c.pattern) << c.text;
    EXPECT_TRUE(open) << c.text;
    EXPECT_TRUE(gridFocused) << c.text;
  }
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(WordSearchDialog, ShowingEmptiesTheBoxAndFollowsWordSearch) {
  m_dialog.Word_Search->setText("maria");
  int rows = -1;
  bool boxFocused = false;
  QString text;
  open([&](TF_PesquisaGlobal& d) {
    text = d.Word_Search->text();
    boxFocused = QApplication::focusWidget() == d.Word_Search;
    rows = d.DBGrid1->model()->rowCount();
    d.reject();
  });
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(boxFocused);
  // An empty box gives every non-null name, because LIKE never matches a null.
  EXPECT_EQ(rows, 5);  // every name but the null one

  bool barShown = true;
  int rowsAfterF3 = -1;
  const Value v = open(
      [&](TF_PesquisaGlobal& d) {
        barShown = d.Panel1->isVisible();
        // With WordSearch false, F3 does not filter, so all six rows remain.
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);  // the search item is disabled
        rowsAfterF3 = d.DBGrid1->model()->rowCount();
        // The query is ordered by ID, so row index 2 is ID 3.
        d.DBGrid1->setCurrentRow(2);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
      },
      "SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES ORDER BY ID", 1, false);
  EXPECT_FALSE(barShown);
  EXPECT_EQ(rowsAfterF3, 6);
  EXPECT_EQ(v.asInteger(), 3);
  EXPECT_TRUE(m_errors.empty());
}

TEST_P(WordSearchDialog, OkKeepsEveryColumnOfTheRowForGetResults) {
  const Value v = open(
      [](TF_PesquisaGlobal& d) {
        search(d, "maria");
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);  // the focus went to the grid
      },
      kByName, 2);
  EXPECT_EQ(v.asText(), "MARIA SILVA");
  // Results keeps all three columns of the accepted row. GetResults is 1-based, and 4 is out of
  // range.
  ASSERT_EQ(m_dialog.Results.size(), 3u);
  EXPECT_EQ(m_dialog.GetResults(1).asInteger(), 3);
  EXPECT_EQ(m_dialog.GetResults(3).asText(), "BARRETOS");
  EXPECT_THROW(m_dialog.GetResults(4), Error);
  // The query is closed once the dialog returns.
  EXPECT_FALSE(m_dialog.Query.active());

  // Esc in the search box does nothing; in the grid it cancels, and the
  // results of the last OK stay.
  bool openAfterEscInBox = false;
  // A cancel returns null but leaves Results from the last OK in place.
  const Value cancelled = open([&](TF_PesquisaGlobal& d) {
    QTest::keyClick(d.Word_Search, Qt::Key_Escape);
    openAfterEscInBox = d.isVisible();
    d.DBGrid1->setFocus();
    QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
  });
  EXPECT_TRUE(openAfterEscInBox);
  EXPECT_TRUE(cancelled.isNull());
  EXPECT_EQ(m_dialog.GetResults(2).asText(), "MARIA SILVA");
}

// For each hostile text, the statements recorded since the previous takeStatements() must all
// equal kByName exactly.
TEST_P(WordSearchDialog, TheTypedTextIsOnlyEverAParameterValue) {
  for (const std::string& hostile : test::hostileValues()) {
    takeStatements();
    int rows = -1;
    open([&](TF_PesquisaGlobal& d) {
      search(d, QString::fromStdString(hostile));
      rows = d.DBGrid1->model()->rowCount();
      d.reject();
    });
    EXPECT_EQ(rows, 0) << hostile;
    for (const std::string& sql : takeStatements())
      EXPECT_EQ(sql, kByName.toStdString()) << hostile;
  }
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM VELOR.CLIENTES"), 6);
}

// Title clicks re-sort the caller's whole text.
class TitleSortOfWholeText : public WordSearchDialog {
 protected:
  // Reads the query's current SQL text through the const accessor.
  std::string sqlText() { return std::as_const(m_dialog.Query).sql().text(); }
};

// Three clicks on Codigo give ASC, DESC, ASC. Each click rewrites the whole text while keeping the
// WHERE and its parameter.
TEST_P(TitleSortOfWholeText, TheSameTitleTogglesAscendingAndDescendingKeepingTheParameter) {
  std::vector<std::vector<std::string>> orders;
  std::vector<std::string> texts;
  open([&](TF_PesquisaGlobal& d) {
    search(d, "silva");
    for (int click = 0; click < 3; ++click) {
      test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Codigo"));
      orders.push_back(column(d, "Codigo"));
      texts.push_back(sqlText());
    }
    d.reject();
  });
  using V = std::vector<std::string>;
  // After "silva" only IDs 1 and 3 remain, and they flip order with each click.
  EXPECT_EQ(orders, (std::vector<V>{{"1", "3"}, {"3", "1"}, {"1", "3"}}));
  // Each cut keeps the blank before "where" and adds one of its own.
  auto text = [](int blanks, const char* direction) {
    return "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\" FROM VELOR.CLIENTES" +
           std::string(blanks, ' ') + "where UPPER(NOME) LIKE :WordSearch order by \"Codigo\" " +
           direction;
  };
  // The blanks before "where" grow from 2 to 3 to 4 across the three clicks.
  EXPECT_EQ(texts, (V{text(2, "ASC /* ORDER ASC */"), text(3, "DESC /* ORDER DESC */"),
                      text(4, "ASC /* ORDER ASC */")}));
  EXPECT_TRUE(m_errors.empty());
}

// A text with no WHERE or ORDER BY gets the clause appended after a CRLF. A second click on the
// same title gives DESC, and a new title starts at ASC.
TEST_P(TitleSortOfWholeText, AnotherTitleStartsAscendingAndATextWithoutClausesKeepsItAll) {
  const QString plain = "SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES";
  std::vector<std::string> byCode, byName;
  std::string text;
  open(
      [&](TF_PesquisaGlobal& d) {
        test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Codigo"));
        text = sqlText();
        test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Codigo"));
        byCode = column(d, "Codigo");
        test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Nome"));
        byName = column(d, "Nome");
        d.reject();
      },
      plain, 1, false);
  EXPECT_EQ(text, plain.toStdString() + "\r\n order by \"Codigo\" ASC /* ORDER ASC */");
  // This is the second click on Codigo, so the order is descending.
  EXPECT_EQ(byCode, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
  // Null sorts apart on each engine; the names around it keep their order.
  byName.erase(std::remove(byName.begin(), byName.end(), ""), byName.end());
  // Upper-case names sort before "joao pereira".
  EXPECT_EQ(byName, (std::vector<std::string>{"D'AVILA CARNES", "JOAO DA SILVA", "MARIA SILVA",
                                              "ZE DO ACOUGUE", "joao pereira"}));
  EXPECT_TRUE(m_errors.empty());
}

// A WHERE inside a subquery cannot be rewritten. The dialog shows a critical "Erro no filtro!"
// box, restores the previous text and keeps the rows of the search.
TEST_P(TitleSortOfWholeText, ASubqueryWhereEndsInErroNoFiltroWithTheOldTextBack) {
  const QString nested =
      "SELECT * FROM (SELECT ID \"Codigo\", NOME \"Nome\" FROM VELOR.CLIENTES "
      "WHERE UPPER(NOME) LIKE :WordSearch ORDER BY ID) X";
  QString message;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::string before, after;
  std::vector<std::string> rowsAfter;
  bool open = false;
  this->open(
      [&](TF_PesquisaGlobal& d) {
        search(d, "silva");
        before = sqlText();
        test::whenMessageAppears([&](QMessageBox* box) {
          message = box->text();
          icon = box->icon();
          test::press(box);
        });
        test::clickTitle(d.DBGrid1, d.DBGrid1->columnOfField("Nome"));
        after = sqlText();
        rowsAfter = column(d, "Codigo");
        open = d.isVisible();
        d.reject();
      },
      nested);
  EXPECT_EQ(message, "Erro no filtro!");
  EXPECT_EQ(icon, QMessageBox::Critical);
  // The query text is unchanged by the failed sort.
  EXPECT_EQ(after, before);
  EXPECT_EQ(rowsAfter, (std::vector<std::string>{"1", "3"}));  // the search still holds
  EXPECT_TRUE(open);
  EXPECT_TRUE(m_errors.empty());  // ended silently
}

// Both suites run once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, WordSearchDialog, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, TitleSortOfWholeText, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
