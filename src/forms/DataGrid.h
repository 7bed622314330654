#pragma once

#include <QSet>
#include <QString>
#include <QTableView>
#include <vector>

#include "engine/Value.h"
#include "forms/QueryTableModel.h"

namespace etq {

class Query;

// The read-only grid of the module's windows over a Query the window owns.
// One current cell (row and column); its row is the query's current row,
// so Query::field() reads the row the user picked. No inserting, editing
// or deleting.
//
// The window sets the columns (field, title, width) or lets every field
// show, sets display formats and hides fields by name; these survive the
// query being reopened. After opening, closing or reopening the query the
// window calls refresh(): the grid then shows the query's rows, fetching
// more only as they scroll into view (or all of them for Ctrl+End), and the
// current row is the query's. With the model counting rows
// (queryModel()->setCountsRows), the scroll bar spans the whole list from
// the start.
// Title clicks are reported by titleClicked; what they do is the window's.
//
// Enter: by default the grid behaves as the original database grid, which
// the form's Enter handling moves to the next column (selectNextColumn);
// a grid standing in for the grid pack's turns that off, and Enter then
// moves to the next control like in any other field. UI thread only.
class DataGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);

  QueryTableModel* queryModel() const { return m_model; }
  void setQuery(Query* query);
  Query* query() const { return m_model->query(); }
  void refresh();

  void setColumns(std::vector<GridColumn> columns);
  void setDisplayFormat(const QString& fieldName, const QString& mask);
  // Hides or shows the column of a field (any letter case), now and after
  // every refresh.
  void setFieldVisible(const QString& fieldName, bool visible);
  bool isFieldVisible(const QString& fieldName) const;

  // The field shown in a column, and the column of a field (-1: none).
  QString fieldName(int column) const { return m_model->fieldName(column); }
  int columnOfField(const QString& fieldName) const { return m_model->columnOfField(fieldName); }

  // -1 when the grid has no current cell (no rows).
  int currentRow() const;
  int currentColumn() const;
  // Makes `row` (0-based) current, fetching up to it when needed; the
  // column stays. Out of range: nothing changes.
  void setCurrentRow(int row);
  // A field of the current row, shown or not (Null: no row, no field).
  Value currentValue(const QString& fieldName) const;

  // The next shown column becomes current, the first one after the last.
  void selectNextColumn();
  bool enterSelectsNextColumn() const { return m_enterSelectsNextColumn; }
  void setEnterSelectsNextColumn(bool on) { m_enterSelectsNextColumn = on; }

 signals:
  // A click on the title of `column` (a model column).
  void titleClicked(int column);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // Ctrl+End goes to the query's real last row, fetching up to it.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  void applyColumnLayout();
  int firstShownColumn() const;
  void makeCurrent(int row, int column);

  QueryTableModel* m_model;
  QSet<QString> m_hiddenFields;  // upper-case names
  bool m_enterSelectsNextColumn = true;
};

}  // namespace etq
