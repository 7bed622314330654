/*
 * Adds an export item to the box list's context menu and runs that export. The grid's visible
 * columns are collected in on-screen order, and the window's search is run again as a separate
 * forward-only query with the same statement and parameters. Both go to the report export dialog
 * with a heading built from the search's selection. The item's enabled state is set again each
 * time the menu opens, so it follows whether MainTable is open and has rows.
 */
#include "export_window/BoxListExport.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <utility>

#include "app/ModuleApplication.h"
#include "boxlist/BoxListReport.h"
#include "engine/Query.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "print/RelatorioExportar.h"
#include "text/DisplayText.h"

namespace etq {

// Walks header sections by visual position and maps each to its logical index, so moved columns
// come out in the order the user sees and hidden ones are skipped. A field known to
// findBoxListColumn starts from that description; the grid's field name, title and current width
// then override it, so a field with no known description still exports.
std::vector<BoxListColumn> shownColumns(const DataGrid& grid) {
  const QHeaderView* header = grid.horizontalHeader();
  std::vector<BoxListColumn> columns;
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (header->isSectionHidden(logical)) continue;
    const std::string field = grid.fieldName(logical).toStdString();
    BoxListColumn column;
    if (const BoxListColumn* known = findBoxListColumn(field)) column = *known;
    column.field = field;
    column.title = grid.model()->headerData(logical, Qt::Horizontal).toString();
    column.gridWidth = header->sectionSize(logical);
    columns.push_back(column);
  }
  return columns;
}

void exportBoxList(TF_ExpotarEtiquetasSisAtak& window) {
  const std::vector<BoxListColumn> columns = shownColumns(*window.grdEtiquetas);
  // The search's own statement and parameters, read again a row at a time:
  // the same boxes in the same order as the grid. The text is read through
  // const: taking it to edit would close the grid's query.
  Query rows(window.MainTable.database());
  rows.setSql(std::as_const(window.MainTable).sql().text());
  copyParams(window.MainTable, rows);
  // Forward-only, as the export reads the rows once from first to last.
  rows.setUniDirectional(true);
  const BoxListHeading heading =
      boxListHeading(window.MainTable.database(), selectionOf(window.MainTable));
  // The formatter turns each cell value into text with the column's format through displayText.
  Report report = boxListReport(rows, columns, heading, [](const Value& v, const QString& format) {
    return displayText(v, format);
  });
  showReportExport(rows, sheetFieldsOf(columns), report, 0);
}

void addBoxListExport(TF_ExpotarEtiquetasSisAtak& window) {
  DataGrid* grid = window.grdEtiquetas;
  auto* menu = new QMenu(grid);
  menu->setObjectName(QStringLiteral("PopupMenuLista"));
  auto* item = new QAction(QStringLiteral("Exportar lista…"), menu);
  item->setObjectName(QStringLiteral("ExportarLista1"));
  menu->addAction(item);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is the connection's context object, so the handler is disconnected when the menu, a
  // child of the grid, is destroyed.
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [&window, grid, menu, item](const QPoint& pos) {
                     item->setEnabled(window.MainTable.active() && !window.MainTable.isEmpty());
                     // Opened from the keyboard (the menu key), Enter takes the item.
                     const bool byMouse = QGuiApplication::mouseButtons() != Qt::NoButton;
                     menu->setActiveAction(item->isEnabled() && !byMouse ? item : nullptr);
                     menu->popup(grid->viewport()->mapToGlobal(pos));
                   });
  connectGuarded(item, &QAction::triggered, &window, [&window] { exportBoxList(window); });
}

}  // namespace etq
