#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace etq {

// The footer row of a grid of the grid pack: a strip under a table view
// with a summary text under some of its columns, each cell as wide as its
// column and following it when columns are resized or scrolled. A text
// wider than its column runs on to the right over the columns that have
// no summary of their own, as far as the strip goes; only when even that
// is too narrow is it shortened, on the left with "…", so the end of a
// "Total:1.234.567" stays (the whole text is then the cell's tool tip).
// The view must outlive the footer; user-interface thread only.
class GridFooter : public QWidget {
 public:
  GridFooter(QTableView* view, QWidget* parent);

  // The text under the view's model column `column` (empty: none).
  void setSummary(int column, const QString& text);
  // The whole text, however the cell shows it.
  QString summary(int column) const;
  // The cell of a column, or null when it has no summary.
  QLabel* cell(int column) const { return m_cells.value(column); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeCells();
  int rightLimit(int column, int viewportLeft, int viewportRight) const;

  QTableView* m_view;
  QMap<int, QLabel*> m_cells;
  QMap<int, QString> m_texts;
};

}  // namespace etq
