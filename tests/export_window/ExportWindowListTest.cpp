// The box list of the export window: counted and whole from the start,
// without a needless horizontal bar; and a generation that fails in front
// of the user.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <filesystem>
#include <memory>

#include "ExportWindowFixture.h"
#include "demo/DemoDatabase.h"
#include "engine/Query.h"
#include "export/BoxSelection.h"
#include "export/Exporter.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

using ExportWindowList = test::ExportWindowFixture;
using demo::kBulkManifest;

// The last box of a manifest's list, read on a query of its own.
Value lastBoxOf(Database& db, double manifest) {
  // A query of its own with the list's SQL and the same selection as the search, so the expected
  // last box does not come from the grid under test.
  Query q(db);
  setBoxListSql(q.sql());
  BoxSelection s;
  s.company = 1;
  s.romaneio = manifest;
  applySelection(q, s);
  q.open();
  // last() moves to the final row of the ordered list; its label number is what Ctrl+End must
  // reach.
  q.last();
  return q.fieldByName("NUMERO_ETIQUETA");
}

TEST_P(ExportWindowList, IsCountedAndCtrlEndReachesTheLastBox) {
  periodOff();
  EXPECT_EQ(w().lblTotalCaixas->text(), "");
  typeNumber(w().edtRomaneio, QString::number(kBulkManifest));
  EXPECT_TRUE(answering([&] { click(w().SpeedButton1); }).empty());
  BoxSelection s;
  s.company = 1;
  s.romaneio = kBulkManifest;
  // The expected count comes from the exporter's count for the same selection, not from the grid.
  const int64_t boxes = countRecords(m_db, s, LayoutId::Tessaron);
  // More than 1000 boxes, so the label needs a thousands separator and the rows outnumber what is
  // fetched at first.
  ASSERT_GT(boxes, 1000);

  DataGrid* grid = w().grdEtiquetas;
  EXPECT_EQ(rows(), boxes);
  EXPECT_LT(w().MainTable.fetchedCount(), boxes) << "rows still stream";
  // The label groups thousands with a dot: 1234 boxes give "Caixas listadas: 1.234", and 1005 give
  // "1.005" thanks to the zero padding.
  EXPECT_EQ(w().lblTotalCaixas->text(), "Caixas listadas: " + QString::number(boxes / 1000) + "." +
                                            QString::number(boxes % 1000).rightJustified(3, '0'));
  const QScrollBar* bar = grid->verticalScrollBar();
  // In a bar that scrolls by rows, the maximum plus one page covers the row count; a shorter range
  // would leave the last boxes out of reach.
  EXPECT_GE(bar->maximum() + bar->pageStep(), boxes - 1) << "the bar spans every box";
  screenshot("export-window-long-list");

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  // currentRow counts from 0 and recNo from 1, hence boxes - 1 against boxes.
  EXPECT_EQ(grid->currentRow(), boxes - 1);
  EXPECT_EQ(w().MainTable.recNo(), boxes);
  EXPECT_EQ(grid->currentValue("NUMERO_ETIQUETA").asText(),
            lastBoxOf(m_db, kBulkManifest).asText());
  QTest::qWait(20);  // the last screen paints
  // Reading the model cell, not the grid's current value, checks that the data reaching the view
  // holds the same last box.
  const QModelIndex lastCell = grid->model()->index(static_cast<int>(boxes) - 1, 0);
  EXPECT_EQ(lastCell.data().toString().toStdString(), lastBoxOf(m_db, kBulkManifest).asText());
  screenshot("export-window-long-list-end");

  // Every column shows; no horizontal bar.
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
  // Each column keeps a usable width, so fitting the viewport is not bought by squeezing columns.
  for (int c = 0; c < grid->model()->columnCount(); ++c) EXPECT_GT(grid->columnWidth(c), 60) << c;
}

TEST_P(ExportWindowList, TheCountFollowsTheList) {
  periodOff();
  typeNumber(w().edtRomaneio, "1234");
  answering([&] { click(w().SpeedButton1); });
  // Manifest 1234 has 13 boxes, and an unknown manifest gives a count of 0 rather than an empty
  // label.
  EXPECT_EQ(w().lblTotalCaixas->text(), "Caixas listadas: 13");
  typeNumber(w().edtRomaneio, "99999");
  answering([&] { click(w().SpeedButton1); });
  EXPECT_EQ(w().lblTotalCaixas->text(), "Caixas listadas: 0");
  typeNumber(w().edtRomaneio, "1234");
  answering([&] { click(w().SpeedButton1); });
  m_savePath = QString::fromStdString(m_dir / "list.txt");
  // "&Yes" confirms and "OK" closes the success message; the list is then closed, so the label
  // empties.
  answering([&] { click(w().SpeedButton2); }, {"&Yes", "OK"});
  EXPECT_EQ(w().lblTotalCaixas->text(), "") << "the generation closes the list";
}

// With no error dialog installed, a failed generation still tells the user.
class ExportWindowFailedGeneration : public test::ExportWindowFixture {
 protected:
  // The fixture keeps the application's own exception handler instead of recording errors, so the
  // window must show the failure by itself.
  bool keepDefaultExceptionHandler() const override { return true; }
};

TEST_P(ExportWindowFailedGeneration, ShowsTheFailureInAWarning) {
  periodOff();
  typeNumber(w().edtRomaneio, "1234");
  answering([&] { click(w().SpeedButton1); });
  // One folder that does not exist and one that cannot take the file.
  for (const char* path : {"/nonexistent-folder/x.txt", "/proc/etiquetas.txt"}) {
    m_savePath = path;
    QString failure;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    // The confirmation comes first; its handler registers the one for the failure box before
    // pressing "&Yes", so the second modal is caught as soon as it shows.
    test::whenModalAppears([&](QWidget* confirmation) {
      test::whenModalAppears([&](QWidget* box) {
        failure = test::messageText(box);
        icon = static_cast<QMessageBox*>(box)->icon();
        modal = box->isModal();
        test::press(box);
      });
      test::press(confirmation, "&Yes");
    });
    click(w().SpeedButton2);
    // The failure may show after the click returns, so the test waits for the box text.
    EXPECT_TRUE(test::waitUntil([&] { return !failure.isEmpty(); })) << path;
    // The warning must name the folder of the chosen path, e.g. "/proc" for "/proc/etiquetas.txt".
    const std::string folder = std::filesystem::path(path).parent_path();
    EXPECT_NE(failure.indexOf(QString::fromStdString(folder)), -1)
        << path << ": " << failure.toStdString();
    EXPECT_EQ(icon, QMessageBox::Warning) << path;
    EXPECT_TRUE(modal);
    EXPECT_EQ(rows(), 13) << "the list stays";
    // No modal window is left once both boxes are answered.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowList, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowFailedGeneration,
                         testing::ValuesIn(test::testEngines()), test::engineParamName);

}  // namespace
}  // namespace etq
