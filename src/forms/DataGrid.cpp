#include "forms/DataGrid.h"

#include <QHeaderView>
#include <exception>

#include "engine/Query.h"

namespace etq {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new QueryTableModel(this)) {
  setModel(m_model);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

void DataGrid::setQuery(Query* query) {
  m_model->setQuery(query);
  applyColumnLayout();
}

// A failing row count still leaves the grid laid out over the rows the
// query has, and is then rethrown.
void DataGrid::refresh() {
  const int column = currentColumn();
  std::exception_ptr failure;
  try {
    m_model->refresh();
  } catch (...) {
    failure = std::current_exception();
  }
  applyColumnLayout();
  Query* q = query();
  if (q && q->active() && m_model->rowCount() > 0) {
    const int row = static_cast<int>(std::min<int64_t>(q->recNo(), m_model->rowCount())) - 1;
    const bool columnShown =
        column >= 0 && column < m_model->columnCount() && !isColumnHidden(column);
    makeCurrent(row, columnShown ? column : firstShownColumn());
  }
  if (failure) std::rethrow_exception(failure);
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
  m_model->setColumns(std::move(columns));
  applyColumnLayout();
}

void DataGrid::setDisplayFormat(const QString& fieldName, const QString& mask) {
  m_model->setDisplayFormat(fieldName, mask);
}

void DataGrid::setFieldVisible(const QString& fieldName, bool visible) {
  if (visible)
    m_hiddenFields.remove(fieldName.toUpper());
  else
    m_hiddenFields.insert(fieldName.toUpper());
  applyColumnLayout();
}

bool DataGrid::isFieldVisible(const QString& fieldName) const {
  return !m_hiddenFields.contains(fieldName.toUpper());
}

// A model reset forgets widths and hidden sections; they come back from the
// column list and the hidden names.
void DataGrid::applyColumnLayout() {
  const std::vector<GridColumn>& columns = m_model->columns();
  const QHeaderView* header = horizontalHeader();
  // A stretched last column takes the width that is left, not its own.
  const int stretched = header->stretchLastSection() && header->count() > 0
                            ? header->logicalIndex(header->count() - 1)
                            : -1;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const GridColumn& column = columns[static_cast<size_t>(c)];
    if (column.width > 0 && c != stretched) setColumnWidth(c, column.width);
    setColumnHidden(c, m_hiddenFields.contains(column.fieldName.toUpper()));
  }
  const QModelIndex current = currentIndex();
  if (current.isValid() && isColumnHidden(current.column()))
    makeCurrent(current.row(), firstShownColumn());
}

int DataGrid::firstShownColumn() const {
  const QHeaderView* header = horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) return logical;
  }
  return -1;
}

void DataGrid::makeCurrent(int row, int column) {
  if (row < 0 || column < 0) return;
  setCurrentIndex(m_model->index(row, column));
}

int DataGrid::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

int DataGrid::currentColumn() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : -1;
}

void DataGrid::setCurrentRow(int row) {
  if (row < 0 || !m_model->fetchUpTo(row)) return;
  const int column = currentColumn();
  makeCurrent(row, column >= 0 ? column : firstShownColumn());
}

Value DataGrid::currentValue(const QString& fieldName) const {
  return m_model->fieldValue(currentRow(), fieldName);
}

void DataGrid::selectNextColumn() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const QHeaderView* header = horizontalHeader();
  const int from = header->visualIndex(current.column());
  for (int visual = from + 1; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) return makeCurrent(current.row(), logical);
  }
  makeCurrent(current.row(), firstShownColumn());
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  // A counted row may not be fetched yet.
  if (Query* q = query(); q && q->active() && m_model->fetchUpTo(current.row()))
    q->moveTo(current.row() + 1);
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveEnd && (modifiers & Qt::ControlModifier)) m_model->fetchAll();
  return QTableView::moveCursor(action, modifiers);
}

}  // namespace etq
