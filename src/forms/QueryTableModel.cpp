/*
 * Implements the table model's reading of a Query. refresh() resets columns and row count,
 * optionally from a COUNT(*) over the query. data() hands out only rows the query has fetched; a
 * counted row not yet fetched is queued through requestFetch and filled from the event loop by
 * fetchUpTo. fetchMore and fetchUpTo both go through fetchQueryRows, which sets m_fetchFailed on a
 * failure; that stops further fetching until the next refresh. showFetchedRows then brings
 * m_rowCount in line with what the query holds.
 */
#include "forms/QueryTableModel.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/Param.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "text/DisplayText.h"

namespace etq {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(Query* query) {
  m_query = query;
  refresh();
}

void QueryTableModel::setColumns(std::vector<GridColumn> columns) {
  m_defined = std::move(columns);
  refresh();
}

void QueryTableModel::refresh() {
  const bool open = m_query && m_query->active();
  // Both flags belong to the previous query state; a pending deferred fetch left set would fetch
  // for rows that may no longer exist.
  m_fetchFailed = false;
  m_requestedRow = -1;
  int64_t counted = -1;
  std::exception_ptr countFailure;
  if (open && m_countsRows) {
    // The first rows are there at once, as they are without counting; a
    // list that fits them needs no count.
    fetchQueryRows(kFetchBatch);
    if (!m_fetchFailed && !m_query->fetchedAll()) {
      try {
        counted = countQueryRows();
      } catch (...) {
        countFailure = std::current_exception();
      }
    }
  }
  // A failed count is held until after endResetModel, so the view always sees a finished reset
  // with the fetched rows before the exception leaves.
  beginResetModel();
  rebuildColumns();
  // Counting off leaves counted at -1, so the fetched rows decide. A count of 1200 with 50 fetched
  // gives 1200 rows. The result is clamped to int, which is what a Qt model can address.
  const int64_t rows = open ? std::max(counted, m_query->fetchedCount()) : 0;
  m_rowCount = static_cast<int>(std::min<int64_t>(rows, std::numeric_limits<int>::max()));
  endResetModel();
  if (countFailure) std::rethrow_exception(countFailure);
}

int64_t QueryTableModel::countQueryRows() const {
  Query& source = *m_query;
  Query count(source.database());
  // The statement becomes a derived table: "SELECT COUNT(*) FROM (", its lines, then ")" plus the
  // dialect's alias.
  count.sql().add("SELECT COUNT(*) FROM (");
  // Read through const: taking the text to edit would close the query.
  for (const std::string& line : std::as_const(source).sql().lines()) count.sql().add(line);
  count.sql().add(")" + source.database().connection().dialect().derivedTableAlias("C"));
  // Only parameters whose name exists in the source take its type and value. A failing open or
  // read propagates to refresh.
  for (Param& p : count.params())
    if (const Param* from = source.params().find(p.name())) p.set(from->type(), from->value());
  count.open();
  return count.field(0).asInteger();
}

void QueryTableModel::rebuildColumns() {
  const bool open = m_query && m_query->active();
  m_columns = m_defined;
  // Without defined columns, each query field gets one column with an empty title and default
  // width.
  if (m_columns.empty() && open) {
    for (const std::string& name : m_query->fieldNames())
      m_columns.push_back({QString::fromStdString(name), QString(), 0});
  }
  m_fieldOfColumn.clear();
  // m_fieldOfColumn stays parallel to m_columns; all entries are -1 while the query is closed.
  for (const GridColumn& c : m_columns)
    m_fieldOfColumn.push_back(open ? m_query->fieldIndex(c.fieldName.toStdString()) : -1);
}

void QueryTableModel::setDisplayFormat(const QString& fieldName, const QString& mask) {
  // Keys are upper-cased so lookups ignore letter case.
  if (mask.isEmpty())
    m_formats.remove(fieldName.toUpper());
  else
    m_formats.insert(fieldName.toUpper(), mask);
  const int column = columnOfField(fieldName);
  // With zero rows, index(m_rowCount - 1, …) would be invalid, so nothing is signalled.
  if (column >= 0 && m_rowCount > 0)
    emit dataChanged(index(0, column), index(m_rowCount - 1, column), {Qt::DisplayRole});
}

QString QueryTableModel::displayFormat(const QString& fieldName) const {
  return m_formats.value(fieldName.toUpper());
}

QString QueryTableModel::fieldName(int column) const {
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return QString();
  return m_columns[static_cast<size_t>(column)].fieldName;
}

int QueryTableModel::columnOfField(const QString& fieldName) const {
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  return -1;
}

const std::vector<Value>* QueryTableModel::queryRow(int row) const {
  // Both bounds are needed: counted rows may not be fetched yet, and fetched rows may lie past
  // what the view was told of.
  if (!m_query || !m_query->active() || row < 0 || row >= m_rowCount ||
      row >= m_query->fetchedCount())
    return nullptr;
  return &m_query->row(row);
}

Value QueryTableModel::fieldValue(int row, const QString& fieldName) const {
  const std::vector<Value>* values = queryRow(row);
  if (!values) return Value();
  const int field = m_query->fieldIndex(fieldName.toStdString());
  return field < 0 ? Value() : (*values)[static_cast<size_t>(field)];
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rowCount;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return QVariant();
  const std::vector<Value>* values = queryRow(index.row());
  // The row exists for the view but not yet in the query: it shows blank now and is fetched later.
  if (!values && m_query && m_query->active() && index.row() < m_rowCount &&
      index.row() >= m_query->fetchedCount())
    requestFetch(index.row());
  if (!values || index.column() >= static_cast<int>(m_fieldOfColumn.size())) return QVariant();
  const int field = m_fieldOfColumn[static_cast<size_t>(index.column())];
  if (field < 0 || field >= static_cast<int>(values->size())) return QVariant();
  const Value& value = (*values)[static_cast<size_t>(field)];
  if (role == Qt::TextAlignmentRole) {
    const Qt::Alignment side = value.isNumber() ? Qt::AlignRight : Qt::AlignLeft;
    return QVariant::fromValue(side | Qt::AlignVCenter);
  }
  const QString format = displayFormat(fieldName(index.column()));
  // A field's mask wins over grouping.
  if (m_groupsNumbers && format.isEmpty()) return groupedNumberText(value);
  return displayText(value, format);
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(m_columns.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  const GridColumn& column = m_columns[static_cast<size_t>(section)];
  return column.title.isEmpty() ? column.fieldName : column.title;
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !m_query || !m_query->active()) return false;
  // Counted rows not fetched yet are rows already; only rows past them are more.
  if (m_rowCount < m_query->fetchedCount()) return true;
  // Reached only when m_rowCount is at least fetchedCount, so this needs them equal. Counted rows
  // ahead of the fetch are filled through requestFetch, not here.
  return m_query->fetchedCount() >= m_rowCount && !m_query->fetchedAll() && !m_fetchFailed;
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // With 50 rows shown it asks for 100; if the query ends at 80, rows 50..79 are inserted.
  const int64_t wanted = static_cast<int64_t>(m_rowCount) + kFetchBatch;
  fetchQueryRows(wanted);
  const int available = static_cast<int>(std::min(wanted, m_query->fetchedCount()));
  // Nothing was gained (a failure, or no rows left): no insertion.
  if (available <= m_rowCount) return;
  beginInsertRows(QModelIndex(), m_rowCount, available - 1);
  m_rowCount = available;
  endInsertRows();
}

bool QueryTableModel::fetchQueryRows(int64_t count) {
  if (!m_query || !m_query->active()) return false;
  // Rows already held are answered even after an earlier failure.
  if (m_query->fetchedCount() >= count || m_query->fetchedAll()) return true;
  if (m_fetchFailed) return false;
  // A jump far down the list (Ctrl+End, the scroll bar) reads many rows.
  std::optional<HourglassCursor> hourglass;
  if (count - m_query->fetchedCount() > kFetchBatch) hourglass.emplace();
  // The view asks from its own events: a failing fetch is reported once
  // and ends the fetching, rather than failing again on every layout.
  guardEventHandler([&] {
    try {
      // Marking the failure before rethrowing lets the guard report the exception while later
      // calls stop at the check above.
      m_query->fetchMore(count - m_query->fetchedCount());
    } catch (...) {
      m_fetchFailed = true;
      throw;
    }
  });
  return !m_fetchFailed;
}

bool QueryTableModel::fetchUpTo(int row) {
  if (row < 0 || !m_query || !m_query->active()) return false;
  const int64_t before = m_query->fetchedCount();
  fetchQueryRows(static_cast<int64_t>(row) + 1);
  showFetchedRows(before);
  // True only when the row is both counted into the model and fetched.
  return row < m_rowCount && row < m_query->fetchedCount();
}

void QueryTableModel::fetchAll() {
  // Asks for int-max rows, which is as many as the model can address.
  if (m_query && m_query->active()) fetchUpTo(std::numeric_limits<int>::max() - 1);
}

void QueryTableModel::showFetchedRows(int64_t fetchedBefore) {
  if (!m_query || !m_query->active()) return;
  const int64_t fetched =
      std::min<int64_t>(m_query->fetchedCount(), std::numeric_limits<int>::max());
  // Example: counted 1200, fetchedBefore 50, now 150 fetched gives dataChanged for rows 50..149.
  const int64_t lastCounted = std::min<int64_t>(fetched, m_rowCount) - 1;
  if (fetchedBefore <= lastCounted && columnCount() > 0)
    emit dataChanged(index(static_cast<int>(fetchedBefore), 0),
                     index(static_cast<int>(lastCounted), columnCount() - 1));
  // More fetched than counted (counting off, or the count fell short): the extra rows are
  // inserted.
  if (fetched > m_rowCount) {
    beginInsertRows(QModelIndex(), m_rowCount, static_cast<int>(fetched) - 1);
    m_rowCount = static_cast<int>(fetched);
    endInsertRows();
  } else if (fetched < m_rowCount && (m_query->fetchedAll() || m_fetchFailed)) {
    beginRemoveRows(QModelIndex(), static_cast<int>(fetched), m_rowCount - 1);
    m_rowCount = static_cast<int>(fetched);
    endRemoveRows();
  }
}

// Painting may not fetch (a failure would open a message box inside a
// paint event): the row is fetched from the event loop, then repainted.
void QueryTableModel::requestFetch(int row) const {
  // Paints may ask many times; only the first queues a call, and later ones only raise the
  // furthest row wanted.
  const bool pending = m_requestedRow >= 0;
  m_requestedRow = std::max(m_requestedRow, row);
  if (pending) return;
  // data() is const; the cast only lets the queued call reach the model.
  auto* self = const_cast<QueryTableModel*>(this);
  QMetaObject::invokeMethod(
      self, [self] { self->fetchRequested(); }, Qt::QueuedConnection);
}

void QueryTableModel::fetchRequested() {
  const int row = m_requestedRow;
  // Cleared before fetching so that a paint during the fetch can queue a new request.
  m_requestedRow = -1;
  if (row < 0 || !m_query || !m_query->active() || m_fetchFailed) return;
  // A batch past the row, so that scrolling on does not fetch row by row.
  fetchUpTo(std::min(row, std::numeric_limits<int>::max() - kFetchBatch) + kFetchBatch - 1);
}

}  // namespace etq
