#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Engines.h"
#include "ModalDriver.h"
#include "app/WidgetLayer.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "export/ExportWindowSql.h"
#include "forms/DataGrid.h"
#include "search/PesquisaGlobal5.h"

namespace etq {
namespace {

void saveShot(const QImage& image, const char* name) {
  if (const QByteArray dir = qgetenv("ETQ_SCREENSHOT_DIR"); !dir.isEmpty())
    image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

// The export window's searches over the demo database, as users see them.
class SearchDialogLook : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    WidgetLayer::startUp();  // the module's fonts and pictures
    test::configureSharedDemo(m_db, GetParam());
  }
  void TearDown() override { WidgetLayer::finalize(); }

  const Dialect& dialect() { return m_db.connection().dialect(); }

  // Opens the dialog over `sql`; `look` runs once it shows, then it closes.
  void show(const std::string& sql, int defaultField, int defaultOperator,
            const std::function<void(TF_PesquisaGlobal5&)>& look, const SearchExtras& extras = {}) {
    test::whenModalAppears([&](QWidget*) {
      look(m_dialog);
      m_dialog.reject();
    });
    QTimer::singleShot(5000, &m_dialog, [this] { m_dialog.reject(); });
    m_dialog.Open(QString::fromStdString(sql), 1, defaultField, defaultOperator,
                  pgStyle::pgWordSearch, "", extras);
  }

  Database m_db{"Data_Base"};
  TF_PesquisaGlobal5 m_dialog;
};

// Every shown column holds its title and its values whole, and together
// they fill the grid: no cut names beside an empty strip.
void expectColumnsFit(DataGrid& grid) {
  const QFontMetrics values = grid.fontMetrics();
  const QFontMetrics titles(grid.horizontalHeader()->font());
  int right = 0;
  for (int c = 0; c < grid.model()->columnCount(); ++c) {
    if (grid.isColumnHidden(c)) continue;
    const QString title = grid.model()->headerData(c, Qt::Horizontal).toString();
    int widest = titles.horizontalAdvance(title);
    for (int r = 0; r < grid.model()->rowCount(); ++r)
      widest =
          std::max(widest, values.horizontalAdvance(grid.model()->index(r, c).data().toString()));
    EXPECT_GE(grid.columnWidth(c), widest + 4) << title.toStdString();
    right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
  }
  EXPECT_EQ(right, grid.viewport()->width()) << "the columns end where the grid does";
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// Opened by the invoice check, with its notice over the list: the notice
// is shown whole, and the list's columns, the series among them, still fit.
TEST_P(SearchDialogLook, InvoiceListShowsNamesWholeAndDatesAsDates) {
  QStringList issued;
  const SearchExtras extras{QString::fromStdString(severalSeriesNotice("2.001", 2)), QString()};
  show(
      invoiceSearchSql(1, std::nullopt, dialect()), 3, 3,
      [&](TF_PesquisaGlobal5& d) {
        QApplication::processEvents();
        saveShot(d.grab().toImage(), "search-invoices.png");
        EXPECT_TRUE(d.lblAviso->isVisible());
        EXPECT_GE(d.lblAviso->height(), d.lblAviso->heightForWidth(d.lblAviso->width()));
        EXPECT_GE(d.DBGrid1->columnOfField("Série"), 0);
        expectColumnsFit(*d.DBGrid1);
        const int column = d.DBGrid1->columnOfField("Emissão");
        for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r)
          issued << d.DBGrid1->model()->index(r, column).data().toString();
      },
      extras);
  // The invoices are issued on a day, as the period search takes them: no
  // time of day to show.
  ASSERT_FALSE(issued.isEmpty());
  for (const QString& day : issued)
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(day).hasMatch())
        << day.toStdString();
}

TEST_P(SearchDialogLook, ManifestListFillsTheGrid) {
  show(manifestSearchSql(1, std::nullopt, dialect()), 1, 4, [](TF_PesquisaGlobal5& d) {
    d.Word_Search->setText("12");
    saveShot(d.grab().toImage(), "search-manifests.png");
    expectColumnsFit(*d.DBGrid1);
  });
}

TEST_P(SearchDialogLook, ALongListScrollsDownButNotSideways) {
  const std::string sql =
      "SELECT NUMERO_CAIXA \"Caixa\", PESO \"Peso\" FROM VELOR_PCP.LOTE_ENTRADA";
  show(sql, 1, 1, [](TF_PesquisaGlobal5& d) {
    QApplication::processEvents();
    saveShot(d.grab().toImage(), "search-long-list.png");
    EXPECT_TRUE(d.DBGrid1->verticalScrollBar()->isVisible());
    expectColumnsFit(*d.DBGrid1);
  });
  // The dialog is reused: a short list after it has no scroll bar to leave
  // room for.
  show(manifestSearchSql(1, std::nullopt, dialect()), 1, 4, [](TF_PesquisaGlobal5& d) {
    QApplication::processEvents();
    EXPECT_FALSE(d.DBGrid1->verticalScrollBar()->isVisible());
    expectColumnsFit(*d.DBGrid1);
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchDialogLook, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
