#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <vector>

namespace etq {

class Query;
class Value;

// A column of a grid: the field it shows, its title (the field name when
// empty) and its width in pixels (0: the view's default).
struct GridColumn {
  QString fieldName;
  QString title;
  int width = 0;
};

// Read-only table model over an engine Query that a window owns and opens.
// Rows are taken from the query as the view asks for them (canFetchMore /
// fetchMore), a batch at a time, so a large result shows its first screen
// without being read to the end; rows the query has already fetched (after
// recordCount(), say) are handed over without touching the database.
//
// With counting on, refresh() first counts the query's rows (a COUNT(*)
// over its statement with its parameters) and the model has that many rows
// from the start: a view's scroll bar and Ctrl+End know the whole list,
// while rows are still fetched only as they are wanted. A row the view
// paints before it is fetched is blank until the fetch, which runs once
// control is back in the event loop, never inside painting.
//
// The query has no way to announce that it was opened, closed or reopened:
// whoever does that calls refresh() afterwards. Until then the model keeps
// showing what it had, and never reads past the rows the query holds.
// The query must outlive the model or be unset first. UI thread only.
class QueryTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kFetchBatch = 50;

  explicit QueryTableModel(QObject* parent = nullptr);

  void setQuery(Query* query);
  Query* query() const { return m_query; }

  // The columns shown, in order; none: every field of the query, in the
  // order of the result, titled by field name.
  void setColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& columns() const { return m_columns; }

  // Starts over from the query's current state: its fields, and the rows it
  // has fetched so far, or, when counting, all of its rows. A failing count
  // leaves the model showing the fetched rows and is rethrown.
  void refresh();

  void setCountsRows(bool on) { m_countsRows = on; }
  bool countsRows() const { return m_countsRows; }
  // Fetches the query's rows up to `row` (0-based) when it has not yet; a
  // failure is reported to the application object once. False when the
  // row is not there.
  bool fetchUpTo(int row);
  // Fetches every row (the view's end key wants the real last row).
  void fetchAll();

  // A formatFloat mask for a number field, kept by name across refreshes;
  // an empty mask removes it.
  void setDisplayFormat(const QString& fieldName, const QString& mask);
  QString displayFormat(const QString& fieldName) const;
  // With grouping on, numbers of fields without a display format show
  // thousands separators (groupedNumberText); off, whole numbers show as
  // plain digits. Off at first.
  void setGroupsNumbers(bool on) { m_groupsNumbers = on; }
  bool groupsNumbers() const { return m_groupsNumbers; }

  QString fieldName(int column) const;
  // The model column showing `fieldName` (any letter case), -1 when none.
  int columnOfField(const QString& fieldName) const;
  // The value of a query field (shown or not) in a row the model holds;
  // Null outside them or when the field does not exist.
  Value fieldValue(int row, const QString& fieldName) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  void rebuildColumns();
  // The query's row `row`, or nullptr when the query no longer holds it.
  const std::vector<Value>* queryRow(int row) const;
  int64_t countQueryRows() const;
  // Fetches until the query holds `count` rows or has no more; false when
  // the fetch failed (now or before).
  bool fetchQueryRows(int64_t count);
  // After counted rows were fetched late: show them, and drop the counted
  // rows the query turned out not to have.
  void showFetchedRows(int64_t fetchedBefore);
  void requestFetch(int row) const;
  void fetchRequested();

  Query* m_query = nullptr;
  std::vector<GridColumn> m_defined;
  std::vector<GridColumn> m_columns;
  std::vector<int> m_fieldOfColumn;  // query field index per column, -1: no such field
  int m_rowCount = 0;
  bool m_countsRows = false;
  bool m_groupsNumbers = false;
  bool m_fetchFailed = false;         // until the next refresh
  mutable int m_requestedRow = -1;    // a row painted before it was fetched
  QHash<QString, QString> m_formats;  // upper-case field name -> mask
};

}  // namespace etq
