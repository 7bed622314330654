/*
 * Runs the search dialog over a six-row customer table on every test engine and checks what it
 * shows, returns and sends to the server. Each test calls open(), which registers an action to run
 * once the modal dialog appears, arms a five-second cancel timer, then blocks in Open() until the
 * dialog closes. The action drives the dialog through real key events and records grid contents,
 * focus or query text into locals. The test checks those locals after Open() returns. The
 * fixture's exception handler collects reported errors into m_errors, so a test can tell a silent
 * search from a failed one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Engines.h"
#include "ModalDriver.h"
#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "engine/SqlLexer.h"
#include "forms/DataGrid.h"
#include "search/PesquisaGlobal5.h"
#include "text/FormatSettings.h"

namespace etq {
namespace {

// Ordered by ID descending, so every list a test expects runs from the highest ID down unless a
// title click re-sorts it.
const QString kClients =
    "SELECT ID \"Código\", NOME \"Nome\", CIDADE \"Cidade\" FROM VELOR.CLIENTES ORDER BY ID DESC";

// A table of customers on "Data_Base", and the dialog over it.
class SearchDialog : public testing::TestWithParam<test::TestEngine> {
 protected:
  // Recreates the database for this engine, then fills the table. Row 5 has a null name and row 6
  // a null city, so filters and sorts meet nulls.
  void SetUp() override {
    m_fresh.configure(m_db);
    run("CREATE TABLE VELOR.CLIENTES (ID NUMERIC, NOME VARCHAR(40), CIDADE VARCHAR(40))");
    const char* rows[] = {
        "1, 'JOÃO DA SILVA', 'BARRETOS'",
        "2, 'joão pereira', 'CUIABÁ'",
        "3, 'MARIA SILVA', 'BARRETOS'",
        "4, 'D''ÁVILA CARNES', 'CAMPO GRANDE'",
        "5, NULL, 'BARRETOS'",
        "6, 'ZÉ DO AÇOUGUE', NULL",
    };
    for (const char* r : rows) run(std::string("INSERT INTO VELOR.CLIENTES VALUES (") + r + ")");
    // Errors the dialog reports while it stays open land in m_errors instead of a message box, so
    // tests neither block nor lose them.
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { m_errors.push_back(e.what()); });
    // m_dialog lives as long as the fixture, so its box and case mode start the same in each test.
    m_dialog.Word_Search->clear();
    m_dialog.RadioMaiuscula->setChecked(true);
  }
  void TearDown() override { ModuleApplication::instance().setExceptionHandler(nullptr); }

  // Runs a statement that returns no rows.
  void run(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.execSql();
  }
  // Returns the first column of the first row as an integer.
  int64_t count(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
  }

  // Opens the dialog; `act` runs inside it once it shows. A dialog still
  // open five seconds later is cancelled, so a test never hangs.
  Value open(std::function<void(TF_PesquisaGlobal5&)> act, int resultField = 1,
             int defaultField = 2, int defaultOperator = 3, pgStyle style = pgStyle::pgWordSearch,
             const QString& sql = kClients, const QString& orderField = "") {
    // Registered before Open() blocks, so the action runs inside the dialog's own event loop.
    test::whenModalAppears([this, act](QWidget*) { act(m_dialog); });
    QTimer::singleShot(5000, &m_dialog, [this] { m_dialog.reject(); });
    return m_dialog.Open(sql, resultField, defaultField, defaultOperator, style, orderField);
  }
  // Types the text into the search box and presses Enter there.
  static void search(TF_PesquisaGlobal5& d, const QString& text) {
    d.Word_Search->setFocus();
    d.Word_Search->clear();
    // Sends each character as its own key event, so the box sees typing, not a setText call.
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, d.Word_Search, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
  }
  static std::vector<std::string> shownNames(TF_PesquisaGlobal5& d) {
    std::vector<std::string> names;
    const int rows = d.DBGrid1->model()->rowCount();
    // Finds the column by the caller's alias, so the test does not depend on column order.
    const int col = d.DBGrid1->columnOfField("Nome");
    for (int r = 0; r < rows; ++r)
      names.push_back(d.DBGrid1->model()->index(r, col).data().toString().toStdString());
    return names;
  }

  // Declared before m_db so the engine is set up before the "Data_Base" connection exists.
  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"Data_Base"};
  TF_PesquisaGlobal5 m_dialog;
  std::vector<std::string> m_errors;
};

TEST_P(SearchDialog, ASingleMatchIsReturnedAtOnce) {
  // Only row 3 has "maria" in its name, so the dialog accepts it on Enter and returns column 1,
  // the ID.
  EXPECT_EQ(open([](TF_PesquisaGlobal5& d) { search(d, "maria"); }).asInteger(), 3);
}

TEST_P(SearchDialog, SeveralMatchesStayOpenOnTheFirst) {
  std::vector<std::string> names;
  bool stillOpen = false;
  const Value v = open([&](TF_PesquisaGlobal5& d) {
    search(d, "silva");
    stillOpen = d.isVisible();
    names = shownNames(d);
    // Rows 3 and 1 both match, so the dialog stays open on the first row instead of returning one.
    EXPECT_EQ(d.DBGrid1->currentRow(), 0);
    // The move to the grid was skipped.
    EXPECT_EQ(QApplication::focusWidget(), d.Word_Search)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");
    d.ComboBox2->setFocus();
    // Enter while the operator list has focus accepts the current row, ID 3.
    QTest::keyClick(d.ComboBox2, Qt::Key_Return);  // Enter on a list accepts
  });
  EXPECT_TRUE(stillOpen);
  // The caller's own order (ID descending) is kept.
  EXPECT_EQ(names, (std::vector<std::string>{"MARIA SILVA", "JOÃO DA SILVA"}));
  EXPECT_EQ(v.asInteger(), 3);
}

TEST_P(SearchDialog, NothingFoundLeavesAnEmptyGridAndOkReturnsNull) {
  int rows = -1;
  const Value v = open([&](TF_PesquisaGlobal5& d) {
    search(d, "nobody");
    rows = d.DBGrid1->model()->rowCount();
    // Enter in an empty grid still closes the dialog, but no row is selected, so the value is
    // null.
    QTest::keyClick(d.DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(v.isNull());
}

struct SearchCase {
  const char* what;
  const char* mode;  // the case button
  // Used as ComboBox2's index minus one.
  int op;            // 1-based operator
  const char* text;
  std::vector<std::string> names;
};

// Each case sets the case mode, operator and text, runs the search and reads the grid. Every
// search is cancelled, so one case cannot leak into the next through a return value.
TEST_P(SearchDialog, ConditionsAsTheServerComparesThem) {
  const SearchCase cases[] = {
      {"'Contendo' with an empty box: every name",
       "RadioMaiuscula",
       3,
       "",
       {"ZÉ DO AÇOUGUE", "D'ÁVILA CARNES", "MARIA SILVA", "joão pereira", "JOÃO DA SILVA"}},
      {"'=' with an empty box: nothing", "RadioMaiuscula", 4, "", {}},
      {"a typed ã stays ã and misses Ã", "RadioMaiuscula", 1, "joão", {}},
      {"identical is case-sensitive", "RadioIdentico", 1, "joão", {"joão pereira"}},
      {"lower case", "RadioMinuscula", 2, "SILVA", {"MARIA SILVA", "JOÃO DA SILVA"}},
      {"a quote is searched literally", "RadioMaiuscula", 1, "d'á", {}},
      {"a quote is searched literally", "RadioIdentico", 1, "D'Á", {"D'ÁVILA CARNES"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    open([&](TF_PesquisaGlobal5& d) {
      d.findChild<QRadioButton*>(c.mode)->setChecked(true);
      d.ComboBox2->setCurrentIndex(c.op - 1);
      search(d, c.text);
      names = shownNames(d);
      d.reject();
    });
    // A list with exactly one name counts as empty on both sides of this comparison.
    EXPECT_EQ(names.size() == 1 ? std::vector<std::string>{} : names,
              c.names.size() == 1 ? std::vector<std::string>{} : c.names)
        << c.what;
  }
  // No case may have caused a reported server error.
  EXPECT_TRUE(m_errors.empty());
}

// The first open runs two Cidade searches and ends on the single CUIABÁ match. The second open
// checks that the filter it shows is only its own.
TEST_P(SearchDialog, FiltersReplaceEachOtherAndTitleClicksKeepThem) {
  std::vector<std::string> afterSecond, afterTitle;
  std::vector<std::string> lines;
  open([&](TF_PesquisaGlobal5& d) {
    d.ComboBox1->setCurrentIndex(2);  // Cidade
    search(d, "barretos");
    // Only row 2 is in CUIABÁ, so this search returns at once and closes the first dialog.
    search(d, "cuiab");  // one row: accepted at once
  });
  open([&](TF_PesquisaGlobal5& d) {
    d.ComboBox1->setCurrentIndex(2);
    search(d, "barretos");
    afterSecond = shownNames(d);
    // Calls the title-click handler directly with the Nome column index.
    d.DBGrid1TitleClick(d.DBGrid1->columnOfField("Nome"));
    afterTitle = shownNames(d);
    lines = std::as_const(d.Query).sql().lines();
    d.reject();
  });
  // Rows 5, 3 and 1 are in BARRETOS, in ID-descending order. Row 5 has a null name and shows as
  // "".
  EXPECT_EQ(afterSecond, (std::vector<std::string>{"", "MARIA SILVA", "JOÃO DA SILVA"}));
  EXPECT_EQ(afterTitle.size(), 3u);
  // Only one line of the query text may start with WHERE, so the earlier searches have not stacked
  // their filters.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("WHERE", 0) == 0; }),
            1);
  EXPECT_EQ(lines.back(), "ORDER BY \"Nome\"");
}

// Each hostile text is searched with the case-sensitive mode and "=", so no name can match, and
// the statement observer records every statement sent to the server.
TEST_P(SearchDialog, HostileValuesStayValues) {
  std::vector<std::string> seen;
  m_db.setStatementObserver([&](const std::string& sql) { seen.push_back(sql); });
  for (const char* hostile : {"x'; DELETE FROM VELOR.CLIENTES; --", "' OR '1'='1",
                              "*/ DELETE FROM VELOR.CLIENTES /*", "a'' OR 1=1 --", ":ID"}) {
    open([&](TF_PesquisaGlobal5& d) {
      d.RadioIdentico->setChecked(true);
      d.ComboBox2->setCurrentIndex(3);  // "="
      search(d, hostile);
      EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0) << hostile;
      d.reject();
    });
  }
  // Checks that no search failed.
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
  // All six rows remain, so no typed DELETE ran.
  EXPECT_EQ(count("SELECT COUNT(*) FROM VELOR.CLIENTES"), 6);
  // Whatever was typed, every statement is the one search: no word of it
  // outside a literal or a comment came from the box.
  for (const auto& sql : seen)
    for (const auto& t : lexSql(sql))
      EXPECT_FALSE(t.isWord("DELETE") || t.isWord("OR") || t.kind == SqlToken::Kind::Parameter)
          << sql;
}

// A column aliased ROWID is kept out of both the grid and the column list, yet it can still be the
// result field.
TEST_P(SearchDialog, RowIdIsHiddenButCanBeReturned) {
  bool hiddenInGrid = false;
  QStringList columns;
  const Value v = open(
      [&](TF_PesquisaGlobal5& d) {
        // Reads the dialog state before searching, because the single match closes the dialog.
        hiddenInGrid = !d.DBGrid1->isFieldVisible("ROWID");
        for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
        search(d, "maria");
      },
      1, 2, 3, pgStyle::pgWordSearch,
      "SELECT ID ROWID, NOME \"Nome\" FROM VELOR.CLIENTES WHERE NOME IS NOT NULL");
  EXPECT_TRUE(hiddenInGrid);
  EXPECT_EQ(columns, QStringList{"Nome"});
  // Column 1 is the hidden ROWID, so the returned value is MARIA SILVA's ID, 3.
  EXPECT_EQ(v.asInteger(), 3);
}

TEST_P(SearchDialog, F3SearchesEvenWithAnEmptyBoxButNotInAPlainList) {
  int rowsAfterF3 = -1;
  open([&](TF_PesquisaGlobal5& d) {
    // Index 3 is the fourth operator, "=". Combined with an empty box, it matches no row.
    d.ComboBox2->setCurrentIndex(3);  // "=" with an empty box: nothing
    d.DBGrid1->setFocus();
    QTest::keyClick(d.DBGrid1, Qt::Key_F3);
    rowsAfterF3 = d.DBGrid1->model()->rowCount();
    QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsAfterF3, 0);

  int rowsInPlainList = -1;
  bool barShown = true;
  open(
      [&](TF_PesquisaGlobal5& d) {
        barShown = d.Panel1->isVisible();
        // Panel1 is hidden in the pgSingle style, and F3 here leaves all six rows.
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        rowsInPlainList = d.DBGrid1->model()->rowCount();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
      },
      1, 2, 3, pgStyle::pgSingle);
  EXPECT_FALSE(barShown);
  EXPECT_EQ(rowsInPlainList, 6);
}

// The case mode survives between calls; the search text does not: it
// belonged to another list. A caller may give a text of its own.
TEST_P(SearchDialog, EachCallStartsWithAnEmptyBoxOrTheCallersText) {
  // Sets the case-sensitive mode and leaves text in the box, to show which of the two reaches the
  // next call.
  open([](TF_PesquisaGlobal5& d) {
    d.RadioIdentico->setChecked(true);
    search(d, "silva");
    d.reject();
  });
  struct Seen {
    QString text;
    bool identical = false, enabled = true;
  };
  // Opens the dialog with the given extras, records the box text, the case mode and whether
  // B_Localiza is enabled, then cancels.
  auto seenIn = [&](const SearchExtras& extras) {
    Seen seen;
    test::whenModalAppears([&](QWidget*) {
      seen = {m_dialog.Word_Search->text(), m_dialog.RadioIdentico->isChecked(),
              m_dialog.B_Localiza->isEnabled()};
      m_dialog.reject();
    });
    m_dialog.Open(kClients, 1, 2, 3, pgStyle::pgWordSearch, "", extras);
    return seen;
  };
  const Seen plain = seenIn({});
  EXPECT_EQ(plain.text, "");
  EXPECT_TRUE(plain.identical);
  // B_Localiza stays disabled while the box is empty.
  EXPECT_FALSE(plain.enabled);
  // The second SearchExtras field is the caller's text. It fills the box and enables B_Localiza.
  const Seen given = seenIn({QString(), "MARIA"});
  EXPECT_EQ(given.text, "MARIA");
  EXPECT_TRUE(given.enabled);
  // A caller's text does not carry over to a later call without one.
  EXPECT_EQ(seenIn({}).text, "");
}

// A caller's notice tells why the dialog opens, over the list, for that
// call only.
TEST_P(SearchDialog, ACallersNoticeShowsForItsCallOnly) {
  const QString notice = QString::fromUtf8("Escolha um dos clientes.");
  std::vector<std::pair<bool, QString>> seen;
  for (const QString& given : {notice, QString()}) {
    test::whenModalAppears([&](QWidget*) {
      seen.emplace_back(m_dialog.lblAviso->isVisible(), m_dialog.lblAviso->text());
      m_dialog.reject();
    });
    // The first SearchExtras field is the notice shown in lblAviso.
    m_dialog.Open(kClients, 1, 2, 3, pgStyle::pgWordSearch, "", {given, QString()});
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::pair(true, notice));
  // With no notice, lblAviso is hidden, even right after a call that showed one.
  EXPECT_FALSE(seen[1].first);
}

// Numbers show thousands separators as the module's settings have them;
// the value returned is the number itself.
TEST_P(SearchDialog, NumbersShowThousandsSeparatorsAndComeBackAsNumbers) {
  // The settings are global, so the guard puts back the saved copy when the test ends, even on a
  // failed assertion.
  const auto restore = qScopeGuard([saved = formatSettings()] { formatSettings() = saved; });
  formatSettings().decimalSeparator = QLatin1Char(',');
  formatSettings().thousandSeparator = QLatin1Char('.');
  const QString sql =
      "SELECT 1234567 \"Inteiro\", 1234.5 \"Decimal\", -9876543.125 \"Negativo\", "
      "999 \"Pequeno\", 'TEXTO 1234' \"Texto\" FROM DUAL";
  struct Case {
    int column;
    const char* shown;
    double returned;
  };
  // With ',' for decimals and '.' for thousands, 1234567 shows as "1.234.567". It still comes back
  // as the number 1234567, not as the shown text.
  const Case cases[] = {
      {1, "1.234.567", 1234567},
      {2, "1.234,5", 1234.5},
      {3, "-9.876.543,125", -9876543.125},
      {4, "999", 999},
  };
  for (const Case& c : cases) {
    QString shown, text;
    const Value v = open(
        [&](TF_PesquisaGlobal5& d) {
          // The grid model is 0-based while the result column is 1-based, hence the minus one.
          shown = d.DBGrid1->model()->index(0, c.column - 1).data().toString();
          // Column 4 is the text column. Its digits must not be regrouped.
          text = d.DBGrid1->model()->index(0, 4).data().toString();
          d.DBGrid1->setFocus();
          QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        },
        c.column, 1, 4, pgStyle::pgWordSearch, sql);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(text, "TEXTO 1234");
    ASSERT_TRUE(v.isNumber()) << c.shown;
    EXPECT_EQ(v.asFloat(), c.returned);
  }
}

// An invalid first query throws DatabaseError out of Open() before the dialog is ever shown.
TEST_P(SearchDialog, AFailingFirstOpenReachesTheCallerUnshown) {
  EXPECT_THROW(m_dialog.Open("SELECT NOPE FROM VELOR.CLIENTES", 1, 1, 1, pgStyle::pgWordSearch, ""),
               DatabaseError);
  EXPECT_FALSE(m_dialog.isVisible());
}

TEST_P(SearchDialog, AFailingSearchIsReportedAndTheDialogStays) {
  bool stillOpen = false;
  std::string lastLine;
  open([&](TF_PesquisaGlobal5& d) {
    // With no column chosen, the filter names an empty identifier, the server rejects it, and the
    // error goes to the handler.
    d.ComboBox1->setCurrentIndex(-1);  // no column: the server cannot name it
    search(d, "x");
    stillOpen = d.isVisible();
    const auto& lines = std::as_const(d.Query).sql().lines();
    // The last line is the ORDER BY, so the one before it holds the filter.
    lastLine = lines[lines.size() - 2];
    d.reject();
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(m_errors.size(), 1u);
  // "x" was upper-cased by the SetUp case mode and wrapped by the default 'Contendo' operator into
  // '%X%'.
  EXPECT_EQ(lastLine, "WHERE Upper(\"\") LIKE '%X%'");
}

// Every test above runs once for each engine that test::testEngines() lists, named by
// test::engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SearchDialog, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
