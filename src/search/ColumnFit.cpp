#include "search/ColumnFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <numeric>

#include "engine/Value.h"
#include "forms/DataGrid.h"

namespace etq {
namespace {

int wanted(const ColumnNeed& n) { return std::max(n.title, n.content); }

int total(const std::vector<int>& widths) {
  return std::accumulate(widths.begin(), widths.end(), 0);
}

// The widths when every column is cut down to `cap`, but not below its title.
std::vector<int> cappedAt(const std::vector<ColumnNeed>& needs, int cap) {
  std::vector<int> widths;
  for (const ColumnNeed& n : needs) widths.push_back(std::max(n.title, std::min(wanted(n), cap)));
  return widths;
}

std::vector<int> shrinkToFit(const std::vector<ColumnNeed>& needs, int available) {
  // The largest cap that fits; the widths grow with the cap.
  int low = 0, high = 0;
  for (const ColumnNeed& n : needs) high = std::max(high, wanted(n));
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (total(cappedAt(needs, mid)) <= available)
      low = mid;
    else
      high = mid - 1;
  }
  std::vector<int> widths = cappedAt(needs, low);
  // The pixels the whole cap could not use go to the cut columns.
  int spare = available - total(widths);
  for (size_t i = 0; i < widths.size() && spare > 0; ++i)
    if (widths[i] < wanted(needs[i])) ++widths[i], --spare;
  return widths;
}

void spreadSlack(const std::vector<ColumnNeed>& needs, std::vector<int>& widths, int slack) {
  std::vector<size_t> takers;
  for (size_t i = 0; i < needs.size(); ++i)
    if (needs[i].takesSlack) takers.push_back(i);
  if (takers.empty()) takers.push_back(needs.size() - 1);
  long long base = 0;
  for (size_t i : takers) base += std::max(widths[i], 1);
  int given = 0;
  for (size_t i : takers) {
    const int share = static_cast<int>(slack * std::max(widths[i], 1) / base);
    widths[i] += share;
    given += share;
  }
  widths[takers.back()] += slack - given;
}

}  // namespace

std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& needs, int available) {
  if (needs.empty()) return {};
  std::vector<int> widths;
  for (const ColumnNeed& n : needs) widths.push_back(wanted(n));
  const int sum = total(widths);
  if (sum > available) return shrinkToFit(needs, available);
  spreadSlack(needs, widths, available - sum);
  return widths;
}

namespace {

// Enough rows to judge a column by, however many the grid holds.
constexpr int kMostRowsMeasured = 500;

// Fetches the rows the grid has room for, so the fit sees its first screen.
void fetchFirstScreen(DataGrid& grid) {
  QAbstractItemModel* model = grid.model();
  const int rowHeight = std::max(grid.verticalHeader()->defaultSectionSize(), 1);
  const int screen = grid.viewport()->height() / rowHeight + 1;
  while (model->rowCount() < screen && model->canFetchMore(QModelIndex()))
    model->fetchMore(QModelIndex());
}

// The width the columns may fill: the grid's, less a vertical scroll bar
// when the rows need one, whether or not the grid shows it yet (it lays
// its scroll bars out later, and a reused dialog may still show the last
// call's).
int availableWidth(DataGrid& grid) {
  const QScrollBar* bar = grid.verticalScrollBar();
  const QAbstractItemModel* model = grid.model();
  const int rowsHeight = model->rowCount() * grid.verticalHeader()->defaultSectionSize();
  const bool overflows =
      rowsHeight > grid.viewport()->height() || model->canFetchMore(QModelIndex());
  const int shown = bar->isVisible() ? bar->width() : 0;
  const int needed = overflows && grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                         ? bar->sizeHint().width()
                         : 0;
  return grid.viewport()->width() + shown - needed;
}

ColumnNeed needOf(const DataGrid& grid, int column) {
  ColumnNeed need;
  need.title = grid.horizontalHeader()->sectionSizeHint(column);
  const QAbstractItemModel* model = grid.model();
  QStyleOptionViewItem option;
  option.initFrom(&grid);
  option.widget = &grid;
  option.font = grid.font();
  option.fontMetrics = grid.fontMetrics();
  const int gridLine = grid.showGrid() ? 1 : 0;
  const int rows = std::min(model->rowCount(), kMostRowsMeasured);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = model->index(row, column);
    need.content =
        std::max(need.content, grid.itemDelegate()->sizeHint(option, index).width() + gridLine);
    if (!need.takesSlack)
      need.takesSlack =
          grid.queryModel()->fieldValue(row, grid.fieldName(column)).type() == Value::Type::Text;
  }
  return need;
}

}  // namespace

void fitGridColumns(DataGrid& grid) {
  fetchFirstScreen(grid);
  std::vector<int> columns;
  std::vector<ColumnNeed> needs;
  for (int c = 0; c < grid.model()->columnCount(); ++c) {
    if (grid.isColumnHidden(c)) continue;
    columns.push_back(c);
    needs.push_back(needOf(grid, c));
  }
  const std::vector<int> widths = fitColumnWidths(needs, availableWidth(grid));
  for (size_t i = 0; i < columns.size(); ++i) grid.setColumnWidth(columns[i], widths[i]);
}

}  // namespace etq
