// "Exportar lista…" on the export window's box list: the listed boxes to a
// workbook or a printed list, the same as `etiquetas boxes` writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ExportWindowFixture.h"
#include "PdfReadBack.h"
#include "XlsxReadBack.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "export/BoxSelection.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "forms/SpeedButton.h"
#include "print/RelatorioExportar.h"

namespace etq {
namespace {

using test::Cell;
using BoxListExport = test::ExportWindowFixture;

int runCli(const std::string& args) {
  const std::string command = "'" ETIQUETAS_BIN "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string databaseOption(test::TestEngine engine) {
  const std::string where = test::sharedDemoLocation(engine);
  return (engine == test::TestEngine::Sqlite ? "--db '" : "--pg '") + where + "'";
}

// The grid's context menu, opened as a right click opens it.
QMenu* openListMenu(DataGrid* grid) {
  QWidget* viewport = grid->viewport();
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  auto* menu = grid->findChild<QMenu*>("PopupMenuLista");
  EXPECT_NE(menu, nullptr);
  if (menu) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
  }
  return menu;
}

QAction* exportItem(QMenu* menu) { return menu->findChild<QAction*>("ExportarLista1"); }

Cell weight(const Value& v) { return v.isNull() ? Cell::empty() : Cell::num(v.asFloat()); }

// What a spreadsheet program shows for a cell: a weight in "#,##0.000".
std::string shownText(const Cell& cell) {
  if (cell.type != Cell::Type::Number) return cell.text;
  return QLocale(QLocale::English).toString(cell.number, 'f', 3).toStdString();
}

class BoxListExportWindow : public BoxListExport {
 protected:
  void list(const QString& manifest) {
    periodOff();
    typeNumber(w().edtRomaneio, manifest);
    EXPECT_TRUE(answering([&] { click(w().SpeedButton1); }).empty());
  }

  // Runs "Exportar lista…" and, in the dialog, saves in `format` to `path`.
  std::vector<QString> exportTo(int format, const std::string& path) {
    QMenu* menu = openListMenu(w().grdEtiquetas);
    std::vector<QString> texts;
    test::whenModalAppears([&](QWidget* modal) {
      auto* dialog = qobject_cast<TF_RelatorioExportar*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->cxComboFormaExportar->setCurrentIndex(format);
      dialog->caminho->setText(QString::fromStdString(path));
      texts = test::answerModals([&] { clickButton(*dialog->B_Localiza); }, {"&No"});
      dialog->close();
    });
    exportItem(menu)->trigger();
    menu->close();
    return texts;
  }

  // The boxes as the window listed them, as a reader of the workbook sees
  // them: a weight the grid shows blank is an empty cell.
  std::vector<std::vector<Cell>> listedRows() {
    Query q(m_db);
    setBoxListSql(q.sql());
    BoxSelection s;
    s.company = 1;
    s.romaneio = 1234;
    applySelection(q, s);
    std::vector<std::vector<Cell>> rows;
    for (q.open(); !q.eof(); q.next()) {
      rows.push_back({Cell::str(q.fieldByName("NUMERO_ETIQUETA").asText()),
                      Cell::str(q.fieldByName("CODIGO_PRODUTO").asText()),
                      Cell::str(q.fieldByName("DESCRICAO_PRODUTO").asText()),
                      Cell::num(q.fieldByName("QUANTIDADE_PECAS").asFloat()),
                      weight(q.fieldByName("PESO_BRUTO")), weight(q.fieldByName("PESO_LIQUIDO"))});
    }
    return rows;
  }
};

TEST_P(BoxListExportWindow, TheItemWaitsForAList) {
  QMenu* menu = openListMenu(w().grdEtiquetas);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(exportItem(menu), nullptr);
  EXPECT_EQ(exportItem(menu)->text(), QString::fromUtf8("Exportar lista…"));
  EXPECT_FALSE(exportItem(menu)->isEnabled());
  menu->close();

  list("1234");
  menu = openListMenu(w().grdEtiquetas);
  EXPECT_TRUE(exportItem(menu)->isEnabled());
  const QImage picture = menu->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR")) {
    // The menu is a window of its own: drawn over the window where it
    // opened, as the user sees it.
    QImage scene = screenshot("box-list-window");
    QPainter painter(&scene);
    painter.drawImage(w().mapFromGlobal(menu->pos()), picture);
    painter.end();
    scene.save(QString(dir) + "/box-list-menu.png");
  }
  menu->close();
}

TEST_P(BoxListExportWindow, TheWorkbookHoldsTheListAsTheGridShowsIt) {
  list("1234");
  const std::string path = m_dir / "caixas.xlsx";
  const auto texts = exportTo(0, path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8("Exportação concluída!")));
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Relatório");
  const auto& rows = sheets[0].rows;
  ASSERT_FALSE(rows.empty());
  const std::vector<Cell> header = {Cell::str("Etiqueta"),   Cell::str("Código"),
                                    Cell::str("Descrição"),  Cell::str("Qtde. Peças"),
                                    Cell::str("Peso Bruto"), Cell::str("Peso Líquido")};
  EXPECT_EQ(rows[0], header);
  const auto listed = listedRows();
  ASSERT_EQ(listed.size(), rows.size() - 1);
  EXPECT_EQ(std::vector<std::vector<Cell>>(rows.begin() + 1, rows.end()), listed);
  EXPECT_TRUE(m_errors.empty());
  bool blankWeight = false;
  for (const auto& row : listed) blankWeight = blankWeight || row[5].type == Cell::Type::Empty;
  EXPECT_TRUE(blankWeight) << "the manifest lists a box without a weight";

  // Weights in the grid's format, three decimals; each column as wide as
  // its title or its widest value, and no wider than a little room.
  for (size_t r = 1; r < rows.size(); ++r) {
    for (size_t c : {4u, 5u})
      if (rows[r][c].type == Cell::Type::Number) {
        EXPECT_EQ(sheets[0].formats[r][c], "#,##0.000") << r << "," << c;
      }
    EXPECT_EQ(sheets[0].formats[r][3], "") << "pieces are whole numbers";
  }
  for (size_t c = 0; c < header.size(); ++c) {
    size_t widest = 0;
    for (const auto& row : rows)
      widest = std::max<size_t>(widest, QString::fromStdString(shownText(row[c])).size());
    const std::string column(1, char('A' + c));
    ASSERT_TRUE(sheets[0].widths.count(column)) << column;
    EXPECT_GE(sheets[0].widths.at(column), widest) << column;
    EXPECT_LE(sheets[0].widths.at(column), widest + 3) << column;
  }

  // The same from the command line.
  const std::string fromCli = m_dir / "cli.xlsx";
  ASSERT_EQ(runCli("boxes " + databaseOption(GetParam()) + " --company 1 --romaneio 1234 --xlsx '" +
                   fromCli + "'"),
            0);
  const auto cliSheets = test::readWorkbook(fromCli);
  ASSERT_EQ(cliSheets.size(), sheets.size());
  EXPECT_EQ(cliSheets[0].rows, sheets[0].rows);
}

TEST_P(BoxListExportWindow, OnlyTheShownColumnsGoInTheGridsOrder) {
  list("1234");
  DataGrid* grid = w().grdEtiquetas;
  grid->setFieldVisible("CODIGO_PRODUTO", false);
  QHeaderView* header = grid->horizontalHeader();
  header->moveSection(header->visualIndex(grid->columnOfField("PESO_LIQUIDO")), 0);
  const std::string path = m_dir / "colunas.xlsx";
  exportTo(0, path);
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_GT(rows.size(), 1u);
  const std::vector<Cell> header0 = {Cell::str("Peso Líquido"), Cell::str("Etiqueta"),
                                     Cell::str("Descrição"), Cell::str("Qtde. Peças"),
                                     Cell::str("Peso Bruto")};
  EXPECT_EQ(rows[0], header0);
  EXPECT_EQ(rows[1][0].type, Cell::Type::Number);
  EXPECT_EQ(rows[1][1].type, Cell::Type::Text);
}

TEST_P(BoxListExportWindow, ThePrintedListNamesTheCompanyAndTheDocument) {
  list("1234");
  Query company(m_db);
  company.setSql("SELECT RAZAO_SOCIAL FROM VELOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
  company.open();
  const std::string name = company.field(0).asText();

  // The search box changes afterwards: the list is still the last search's.
  typeNumber(w().edtRomaneio, "1235");
  const std::string path = m_dir / "lista";
  const auto texts = exportTo(1, path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8("Relatório exportado com sucesso"));
  const std::string pdf = path + ".pdf";
  ASSERT_GE(test::pdfPageCount(pdf), 1);
  const std::string page = test::pdfPageText(pdf, 1);
  for (const std::string& expected :
       {name, std::string("Romaneio 1234"), std::string("Lista de Caixas"), std::string("Etiqueta"),
        std::string("Peso Líquido"), std::string("Página")})
    EXPECT_NE(page.find(expected), std::string::npos) << expected << "\n" << page;
  const auto listed = listedRows();
  EXPECT_NE(page.find(listed.front()[0].text), std::string::npos);
}

// From the keyboard: the menu key opens the menu with the item ready, and
// Enter opens the export dialog.
TEST_P(BoxListExportWindow, TheMenuKeyAndEnterReachTheItem) {
  list("1234");
  DataGrid* grid = w().grdEtiquetas;
  grid->setFocus();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                          grid->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(grid, &event);
  auto* menu = grid->findChild<QMenu*>("PopupMenuLista");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  EXPECT_EQ(menu->activeAction(), exportItem(menu));
  QString opened;
  test::whenModalAppears([&](QWidget* modal) {
    opened = modal->objectName();
    modal->close();
  });
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_TRUE(test::waitUntil([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened, "F_RelatorioExportar");
}

// Writing the list reads the search again; the grid keeps its rows, its
// place and its count whatever the dialog ends with.
TEST_P(BoxListExportWindow, WritingTheListLeavesTheGridAsItWas) {
  list("1234");
  DataGrid* grid = w().grdEtiquetas;
  const int listed = rows();
  ASSERT_GT(listed, 5);
  grid->setCurrentRow(4);
  grid->selectNextColumn();
  const QModelIndex current = grid->currentIndex();
  const QString shown = grid->model()->data(current).toString();
  ASSERT_FALSE(shown.isEmpty());
  const QString count = w().lblTotalCaixas->text();

  const struct {
    const char* what;
    int format;  // -1: the dialog is closed without saving
    std::string path;
  } cases[] = {
      {"workbook", 0, m_dir / "lista.xlsx"},
      {"printed list", 1, m_dir / "lista"},
      {"workbook into a missing folder", 0, m_dir / "no-such-folder/lista.xlsx"},
      {"printed list into a missing folder", 1, m_dir / "no-such-folder/lista"},
      {"cancelled", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.format < 0) {
      QMenu* menu = openListMenu(grid);
      test::whenModalAppears([](QWidget* modal) { modal->close(); });
      exportItem(menu)->trigger();
      menu->close();
    } else {
      exportTo(c.format, c.path);
    }
    EXPECT_TRUE(w().MainTable.active());
    EXPECT_EQ(rows(), listed);
    EXPECT_EQ(grid->currentIndex(), current);
    EXPECT_EQ(grid->model()->data(current).toString(), shown);
    EXPECT_EQ(w().lblTotalCaixas->text(), count);
    QMenu* menu = openListMenu(grid);
    EXPECT_TRUE(exportItem(menu)->isEnabled());
    menu->close();
  }

  // And "&Gerar Arquivo" still writes the listed boxes.
  m_savePath = QString::fromStdString(m_dir / "ROS.TXT");
  const auto texts = answering([&] { click(w().SpeedButton2); }, {"&Yes"});
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(std::filesystem::exists(m_dir / "ROS.TXT")) << texts.back().toStdString();
}

// The longest box number stays whole in its own column (on more lines of
// its row), and the page number ends where the rules and the heading do.
TEST_P(BoxListExportWindow, ALongBoxNumberStaysInItsColumnAndThePageNumberIsAligned) {
  list("1234");
  std::string longest;
  for (const auto& row : listedRows())
    if (row[0].text.size() > longest.size()) longest = row[0].text;
  ASSERT_EQ(longest.size(), 26u) << "the demo's longest box number";
  const std::string path = m_dir / "lista";
  exportTo(1, path);
  const std::string pdf = path + ".pdf";
  const auto words = test::pdfWords(pdf, 1);
  // The last word of that text: the foot of the page comes last.
  auto find = [&](const std::string& text) {
    for (auto w = words.rbegin(); w != words.rend(); ++w)
      if (w->text == text) return w->box;
    ADD_FAILURE() << text << " is not on the page";
    return QRectF();
  };
  const QRectF codeTitle = find("Código");
  const QRectF etiquetaTitle = find("Etiqueta");
  // The pieces of the number, top to bottom, in the first column.
  std::string joined;
  for (const auto& w : words) {
    if (w.box.left() > etiquetaTitle.left() + 0.5 || w.box.top() <= etiquetaTitle.bottom())
      continue;
    if (!longest.starts_with(joined + w.text)) continue;
    joined += w.text;
    EXPECT_LT(w.box.right(), codeTitle.left()) << w.text << " runs into the next column";
  }
  EXPECT_EQ(joined, longest);

  const QRectF document = find("1234");
  const QRectF pageNumber = find("1");
  EXPECT_GT(pageNumber.top(), document.top() + 100) << "the number at the foot of the page";
  EXPECT_NEAR(pageNumber.right(), document.right(), 0.3);
  EXPECT_LT(find("Página").right(), pageNumber.left());

  if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR")) {
    const std::string command =
        "pdftoppm -png -r 80 -f 1 -l 1 '" + pdf + "' '" + std::string(dir) + "/box-list-pdf'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BoxListExportWindow, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
