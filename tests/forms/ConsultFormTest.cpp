/*
 * Tests the consultation window base class: the toolbar's buttons, the way Localizar first
 * finishes a pending edit, and sorting by clicking a grid column title. Each test gets a SortForm
 * over a GridDatabase under Brazilian separators, shown and active so that real clicks and focus
 * changes reach its widgets. The fixture routes exceptions caught by the module application into
 * `failures`, so a reopen that fails inside a click is recorded instead of leaving the event loop.
 * Title-click cases open a statement, click titles, then check the statement's last lines, the ID
 * column, the cursor and the current row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "GridDatabase.h"
#include "SeparatorsFixture.h"
#include "base/Errors.h"
#include "forms/ConsultForm5.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "forms/ToolBar.h"

namespace etq {
namespace {

// Marker lines that a title click writes into the statement; the expected tails below show them
// placed just before the ORDER BY clause that a click appends or replaces.
const std::string W = "/* Clausula WHERE */";
const std::string B = "/* Clausula ORDER BY */";

// A consultation window with a numeric edit and a grid sorted by title
// clicks; its "&Localizar" handler records what the edit held when the
// base handler had run.
class SortForm : public TF_Consult_Form5 {
 public:
  // Default member initializers run before this body in declaration order, so `query` exists
  // before the grid is given it. The dock layout comes from the already-built base class.
  explicit SortForm(Database& db) : query(db) {
    numEdit->setObjectName("numEdit");
    grid->setObjectName("grid");
    dockLayout()->addWidget(numEdit);
    dockLayout()->addWidget(grid);
    resize(480, 300);
    grid->setQuery(&query);
    sortOnTitleClick(grid);
    // Counts each time the edit is left, so a test can tell whether leaving happened before the
    // Localizar action.
    connect(numEdit, &TNumEdit::exited, this, [this] { ++exits; });
  }
  void B_LocalizaClick() override {
    TF_Consult_Form5::B_LocalizaClick();
    // Sampled after the base handler, so it shows what the base handler left behind.
    exitsWhenLocalizaRan = exits;
    valueWhenLocalizaRan = static_cast<double>(numEdit->Value());
  }

  Query query;
  TNumEdit* numEdit = new TNumEdit(this);
  DataGrid* grid = new DataGrid(this);
  int exits = 0;
  // -1 in both fields means Localizar has not run.
  int exitsWhenLocalizaRan = -1;
  double valueWhenLocalizaRan = -1;
};

class ConsultFormTest : public test::WithBrazilianSeparators {
 protected:
  void SetUp() override {
    WithBrazilianSeparators::SetUp();
    form = createForm<SortForm>(data.db());
    form->show();
    form->activateWindow();
    // Without an active window, focus and the simulated clicks would not land where the tests
    // expect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The lambda captures the fixture. Each exception message is kept so that tests can count
    // failures.
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { failures.push_back(e.what()); });
  }
  void TearDown() override {
    // Removed before the form and fixture go away, so no later exception reaches a handler whose
    // captured fixture no longer exists.
    ModuleApplication::instance().setExceptionHandler(nullptr);
    form.reset();
    WithBrazilianSeparators::TearDown();
  }

  void open(const std::string& sql) {
    form->query.setSql(sql);
    form->query.open();
    form->grid->refresh();
  }
  // A real click on the title of a grid column.
  void clickTitle(int column) {
    QHeaderView* header = form->grid->horizontalHeader();
    // The centre of the section in viewport coordinates. sectionViewportPosition already allows
    // for horizontal scrolling.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
  }
  std::vector<std::string> lastLines(size_t n) const {
    const auto& lines = std::as_const(form->query).sql().lines();  // sql() would close it
    // Clamps to the statement's size. With n = 4 and only 3 lines, all 3 are returned instead of
    // starting before begin().
    return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
  }
  QStringList column(const QString& field) const {
    QStringList values;
    const int c = form->grid->columnOfField(field);
    for (int r = 0; r < form->grid->model()->rowCount(); ++r)
      values << form->grid->model()->index(r, c).data().toString();
    return values;
  }

  test::GridDatabase data;
  std::unique_ptr<SortForm> form;
  std::vector<std::string> failures;
};

TEST_F(ConsultFormTest, ToolbarButtonsInOrder) {
  struct Button {
    const char* name;
    const char* caption;
    const char* hint;
    bool shown;
  };
  const Button expected[] = {
      {"B_Sair", "&Sair", "Fechar a janela", true},
      {"B_Localiza", "&Localizar", "Localiza um registro", true},
      {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
      {"b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
      {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
  };
  // Each index must be greater than the previous one, so the buttons must appear on the toolbar in
  // the listed order.
  int previousIndex = -1;
  for (const Button& b : expected) {
    SCOPED_TRACE(b.name);
    auto* button = form->findChild<QToolButton*>(b.name);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
    EXPECT_EQ(button->isVisible(), b.shown);
    EXPECT_EQ(button->size(), QSize(65, 26));
    const int index = form->ToolBar1->indexOf(button);
    EXPECT_GT(index, previousIndex);
    previousIndex = index;
  }
  // The divider sits between "&Sair" and "&Localizar".
  EXPECT_EQ(form->ToolBar1->indexOf(form->ToolButton1), form->ToolBar1->indexOf(form->B_Sair) + 1);
  EXPECT_EQ(form->ToolButton1->width(), 8);
}

TEST_F(ConsultFormTest, LocalizarCompletesThePendingEditFirst) {
  form->numEdit->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(form->numEdit, "1234,5");
  EXPECT_EQ(form->exits, 0);
  QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
  EXPECT_EQ(form->exitsWhenLocalizaRan, 1) << "the edit's leave handler ran before the action";
  EXPECT_DOUBLE_EQ(form->valueWhenLocalizaRan, 1234.5);
  // After the click, no widget holds focus, either in the application or in the form.
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(form->focusWidget(), nullptr);
}

// ---- Sorting by a click on a column title ----

struct ClickCase {
  const char* name;
  std::string sql;
  std::vector<const char*> clicks;  // fields whose titles are clicked in turn
  std::vector<std::string> tail;    // the statement's last lines afterwards
  QStringList ids;                  // the ID column afterwards
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class TitleClickSorts : public ConsultFormTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TitleClickSorts, ByTheClickedField) {
  const ClickCase& c = GetParam();
  open(c.sql);
  const size_t linesBefore = std::as_const(form->query).sql().size();
  // The column is looked up for each click, after any earlier reopen.
  for (const char* field : c.clicks) clickTitle(form->grid->columnOfField(field));
  EXPECT_EQ(lastLines(c.tail.size()), c.tail);
  // Sorting only adds or replaces lines, so the statement never gets shorter.
  EXPECT_GE(std::as_const(form->query).sql().size(), linesBefore);
  EXPECT_EQ(column("ID"), c.ids);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // After a reopen, the grid's current row is back on the first row.
  EXPECT_EQ(form->grid->currentRow(), 0);
}

// In the marker case only the ORDER BY after the last B line is replaced; the inner "ORDER BY ID
// DESC" stays. The quoted case doubles the inner quotes of the field name inside the identifier.
// The final lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    ConsultForm, TitleClickSorts,
    ::testing::Values(ClickCase{"FirstClickAddsTheMarkers",
                                "SELECT ID, NOME, PESO, DATA\nFROM VELOR.ITENS",
                                {"NOME"},
                                {"FROM VELOR.ITENS", W, B, "ORDER BY \"NOME\""},
                                {"2", "3", "1"}},
                      ClickCase{"SecondClickOnAnotherColumnReplacesTheOrder",
                                "SELECT ID, NOME, PESO, DATA\nFROM VELOR.ITENS",
                                {"NOME", "DATA"},
                                {"FROM VELOR.ITENS", W, B, "ORDER BY \"DATA\""},
                                {"3", "1", "2"}},
                      ClickCase{"SameTitleTwiceStaysAscending",
                                "SELECT ID, NOME FROM VELOR.ITENS",
                                {"NOME", "NOME"},
                                {"SELECT ID, NOME FROM VELOR.ITENS", W, B, "ORDER BY \"NOME\""},
                                {"2", "3", "1"}},
                      ClickCase{
                          "TwoOrderMarkersReplaceFromTheLast",
                          "SELECT * FROM (\nSELECT ID, NOME, DATA FROM VELOR.ITENS\n" + B +
                              "\nORDER BY ID DESC\n) X\n" + W + "\nWHERE ID > 0\n" + B +
                              "\nORDER BY \"DATA\" DESC",
                          {"NOME"},
                          {"ORDER BY ID DESC", ") X", W, "WHERE ID > 0", B, "ORDER BY \"NOME\""},
                          {"2", "3", "1"}},
                      ClickCase{"QuotedFieldName",
                                "SELECT ID, NOME AS \"Nome \"\"x\"\"\" FROM VELOR.ITENS",
                                {"Nome \"x\""},
                                {W, B, "ORDER BY \"Nome \"\"x\"\"\""},
                                {"2", "3", "1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ConsultFormTest, HourglassShowsWhileTheQueryReopens) {
  open("SELECT ID, NOME FROM VELOR.ITENS");
  Qt::CursorShape during = Qt::ArrowCursor;
  // Called while the query reopens, so it samples the override cursor at that moment.
  form->query.afterOpen = [&](Query&) {
    if (QApplication::overrideCursor()) during = QApplication::overrideCursor()->shape();
  };
  clickTitle(1);
  EXPECT_EQ(during, Qt::WaitCursor);
  // The wait cursor is removed once the reopen ends.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ConsultFormTest, FailedReopenIsReportedAndKeepsTheNewOrder) {
  // A statement with an order of its own and no markers: the appended
  // clause makes it invalid.
  open("SELECT ID, NOME FROM VELOR.ITENS ORDER BY ID");
  // Column 1 is NOME. The reopen fails, and the handler installed in SetUp records the failure.
  clickTitle(1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(lastLines(4), (std::vector<std::string>{"SELECT ID, NOME FROM VELOR.ITENS ORDER BY ID",
                                                    W, B, "ORDER BY \"NOME\""}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The query is left closed, the grid is empty and the window stays open.
  EXPECT_FALSE(form->query.active());
  EXPECT_EQ(form->grid->model()->rowCount(), 0);
  EXPECT_TRUE(form->isVisible());

  // Called directly, the failure reaches the caller.
  EXPECT_THROW(form->CliqueTitulo(*form->grid, 0), DatabaseError);
  // The override cursor is restored even when the exception propagates.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace etq
