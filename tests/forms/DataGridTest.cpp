#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "GridDatabase.h"
#include "SeparatorsFixture.h"
#include "forms/DataGrid.h"

namespace etq {
namespace {

// A shown window holding one grid over a query of VELOR.ITENS.
class DataGridTest : public test::WithBrazilianSeparators {
 protected:
  void SetUp() override {
    WithBrazilianSeparators::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(520, 300);
    grid = new DataGrid(window.get());
    (new QVBoxLayout(window.get()))->addWidget(grid);
    grid->setQuery(&query);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    WithBrazilianSeparators::TearDown();
  }

  void open(const std::string& sql) {
    query.close();
    query.setSql(sql);
    query.open();
    grid->refresh();
  }
  QString cell(int row, int column) const {
    return grid->model()->index(row, column).data().toString();
  }
  QStringList titles() const {
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (!grid->isColumnHidden(c))
        shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    return shown;
  }

  test::GridDatabase data;
  Query query{data.db()};
  std::unique_ptr<QWidget> window;
  DataGrid* grid = nullptr;
};

TEST_F(DataGridTest, ShowsEveryFieldButTheHiddenOnesAcrossReopening) {
  grid->setFieldVisible("ROWID", false);
  open("SELECT T.ROWID AS ROWID, T.* FROM VELOR.ITENS T ORDER BY ID");
  EXPECT_EQ(titles(), QStringList({"ID", "NOME", "PESO", "DATA"}));
  EXPECT_TRUE(grid->isColumnHidden(grid->columnOfField("rowid")));
  EXPECT_FALSE(grid->currentValue("ROWID").isNull());  // hidden, still readable
  EXPECT_NE(grid->currentColumn(), grid->columnOfField("ROWID"));

  open("SELECT T.NOME, T.ROWID AS \"RowId\" FROM VELOR.ITENS T");
  EXPECT_EQ(titles(), QStringList({"NOME"}));
}

TEST_F(DataGridTest, DefinedColumnsKeepTitlesWidthsAndFormats) {
  grid->setColumns({{"NOME", "Descrição", 120}, {"PESO", "Peso Líquido", 90}, {"DATA", "", 0}});
  grid->setDisplayFormat("peso", "###,###,###,##0.000");
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");  // reopening keeps the layout
  EXPECT_EQ(titles(), QStringList({"Descrição", "Peso Líquido", "DATA"}));
  EXPECT_EQ(grid->columnWidth(0), 120);
  EXPECT_EQ(grid->columnWidth(1), 90);
  const QStringList expected[] = {{"Carne", "1.234,500", "13/02/2024"},
                                  {"Alcatra", "10,000", "14/02/2024 10:05:00"},
                                  {"Bife", "", "31/12/2023"}};
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(QStringList({cell(row, 0), cell(row, 1), cell(row, 2)}), expected[row]) << row;
  const auto alignment =
      grid->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
  EXPECT_TRUE(alignment & Qt::AlignRight);
}

TEST_F(DataGridTest, CurrentRowIsTheQueryRow) {
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");
  EXPECT_EQ(grid->currentRow(), 0);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(query.fieldByName("NOME").asText(), "Alcatra");
  EXPECT_EQ(grid->currentValue("id").asInteger(), 2);

  grid->setCurrentRow(2);
  EXPECT_EQ(query.recNo(), 3);
  grid->setCurrentRow(3);  // past the end: nothing changes
  EXPECT_EQ(grid->currentRow(), 2);

  // The grid follows a cursor moved on the query before a refresh.
  query.moveTo(2);
  grid->refresh();
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentValue("NOME").asText(), "Alcatra");
}

TEST_F(DataGridTest, ClickOnATitleIsReported) {
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");
  QSignalSpy clicks(grid, &DataGrid::titleClicked);
  QHeaderView* header = grid->horizontalHeader();
  const QPoint middle(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                      header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
  EXPECT_EQ(grid->fieldName(2), "PESO");
}

TEST_F(DataGridTest, ClosedQueryShowsNoRows) {
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");
  query.close();
  // Before the refresh the grid still counts the old rows but must not
  // read the rows the query let go of.
  EXPECT_EQ(cell(0, 1), "");
  EXPECT_FALSE(grid->grab().isNull());
  grid->refresh();
  EXPECT_EQ(grid->model()->rowCount(), 0);
  EXPECT_EQ(grid->currentRow(), -1);
  EXPECT_TRUE(grid->currentValue("NOME").isNull());
}

TEST_F(DataGridTest, ReadOnly) {
  open("SELECT * FROM VELOR.ITENS ORDER BY ID");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_F2);
  QTest::keyClicks(grid, "xyz");
  QTest::keyClick(grid, Qt::Key_Delete);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                     grid->visualRect(grid->model()->index(0, 1)).center());
  EXPECT_TRUE(grid->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(cell(0, 1), "Carne");
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

// One table of 100,000 rows for the whole program.
class LargeGridTest : public DataGridTest {
 protected:
  static constexpr int kRows = 100000;
  void SetUp() override {
    DataGridTest::SetUp();
    data.exec("CREATE TABLE VELOR.MUITOS (ID NUMERIC, NOME VARCHAR(30))");
    data.exec(
        "INSERT INTO VELOR.MUITOS (ID, NOME) WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL "
        "SELECT N + 1 FROM C WHERE N < " +
        std::to_string(kRows) + ") SELECT N, 'nome ' || N FROM C");
  }
};

TEST_F(LargeGridTest, ShowsTheFirstScreenWithoutReadingTheRest) {
  open("SELECT ID, NOME FROM VELOR.MUITOS ORDER BY ID");
  QTest::qWait(50);  // the view asks for rows from its own timer
  const int lastVisible = grid->rowAt(grid->viewport()->height() - 1);
  ASSERT_GT(lastVisible, 3) << "the first screen is filled";
  EXPECT_EQ(cell(lastVisible, 1), QString("nome %1").arg(lastVisible + 1));
  EXPECT_LT(query.fetchedCount(), 3 * QueryTableModel::kFetchBatch);
  EXPECT_FALSE(query.fetchedAll());

  // Scrolling to the end of what is shown brings the next batch.
  const int64_t before = query.fetchedCount();
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  QTest::qWait(50);
  EXPECT_GT(query.fetchedCount(), before);
  EXPECT_LT(query.fetchedCount(), 10 * QueryTableModel::kFetchBatch);

  // Counting reads everything; the grid then takes rows without the database.
  EXPECT_EQ(query.recordCount(), kRows);
  grid->setCurrentRow(kRows - 1);
  EXPECT_EQ(grid->currentValue("ID").asInteger(), kRows);
  EXPECT_EQ(query.fieldByName("NOME").asText(), "nome 100000");
}

// Ctrl+End goes to the query's last row, not to the last one fetched.
TEST_F(LargeGridTest, CtrlEndReachesTheLastRow) {
  open("SELECT ID, NOME FROM VELOR.MUITOS ORDER BY ID");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentRow(), kRows - 1);
  EXPECT_EQ(query.recNo(), kRows);
  EXPECT_EQ(grid->currentValue("NOME").asText(), "nome 100000");
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->currentRow(), 0);
}

// Counted, the grid has every row from the start while it fetches only
// what shows; rows painted before they are fetched fill in from the event
// loop.
TEST_F(LargeGridTest, CountedRowsSpanTheWholeListWhileStreaming) {
  grid->queryModel()->setCountsRows(true);
  open("SELECT ID, NOME FROM VELOR.MUITOS ORDER BY ID");
  EXPECT_EQ(grid->model()->rowCount(), kRows);
  EXPECT_LE(query.fetchedCount(), QueryTableModel::kFetchBatch);
  QScrollBar* bar = grid->verticalScrollBar();
  EXPECT_GE(bar->maximum() + bar->pageStep(), kRows - 1);
  EXPECT_EQ(cell(3, 1), "nome 4") << "the first screen is there at once";

  bar->setValue(bar->maximum() / 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cell(grid->rowAt(0), 1).isEmpty(); }));
  const int top = grid->rowAt(0);
  EXPECT_EQ(cell(top, 1), QString("nome %1").arg(top + 1));
  EXPECT_LT(query.fetchedCount(), kRows) << "only up to what shows";

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentRow(), kRows - 1);
  EXPECT_EQ(query.fieldByName("NOME").asText(), "nome 100000");
  EXPECT_EQ(grid->model()->rowCount(), kRows);

  // A statement the count cannot wrap: the failure is reported, and the
  // grid goes on with the rows as they stream.
  EXPECT_ANY_THROW(open("SELECT ID, NOME FROM VELOR.MUITOS ORDER BY ID;"));
  EXPECT_EQ(grid->model()->rowCount(), query.fetchedCount());
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(cell(0, 1), "nome 1");
  EXPECT_TRUE(grid->model()->canFetchMore(QModelIndex()));

  // A list that fits the first fetch needs no count.
  open("SELECT ID, NOME FROM VELOR.MUITOS WHERE ID <= 3");
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_TRUE(query.fetchedAll());
}

}  // namespace
}  // namespace etq
