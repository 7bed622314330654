#pragma once

#include <QString>
#include <QStringList>

#include "text/SearchSql.h"

class QAction;
class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QWidget;

namespace etq {

class DataGrid;

// Helpers the lookup dialogs share.

// A radio button named `name` (the object name), owned by `parent`.
QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint = QString());

// A menu item carrying a key. Its shortcut only shows in the menu: the
// dialogs run the keys themselves, asking the focused control first.
QAction* addMenuKey(QMenu* menu, const char* name, const QString& caption, int key);

// The three case buttons: "RadioMaiuscula" (checked), "RadioMinuscula"
// and "RadioIdentico".
struct CaseButtons {
  QRadioButton* upper;
  QRadioButton* lower;
  QRadioButton* identical;
};

// The case buttons, owned by `parent`, added to `layout` in that order.
CaseButtons addCaseButtons(QWidget* parent, QBoxLayout* layout);

// The bar of the dialogs that search one column with an operator: the
// column list ("ComboBox1"), the operators ("ComboBox2"), the search box
// ("Word_Search", taking the room left) and the case buttons stacked, in one
// row on "Panel1", which goes below what `dialog` shows so far. A dialog
// may add more to the end of the row.
struct ColumnSearchBar {
  QWidget* panel;
  QHBoxLayout* row;
  QComboBox* columns;
  QComboBox* operators;
  QLineEdit* box;
  CaseButtons cases;
};
ColumnSearchBar addColumnSearchBar(QWidget* dialog, const QStringList& operatorCaptions);
// The same bar, its widgets kept in the members the column search dialogs
// are known by (Panel1, ComboBox1, ComboBox2, Word_Search and the three
// case buttons).
template <class Dialog>
ColumnSearchBar addColumnSearchBarTo(Dialog& dialog, const QStringList& operatorCaptions) {
  const ColumnSearchBar bar = addColumnSearchBar(&dialog, operatorCaptions);
  dialog.Panel1 = bar.panel;
  dialog.ComboBox1 = bar.columns;
  dialog.ComboBox2 = bar.operators;
  dialog.Word_Search = bar.box;
  dialog.RadioMaiuscula = bar.cases.upper;
  dialog.RadioMinuscula = bar.cases.lower;
  dialog.RadioIdentico = bar.cases.identical;
  return bar;
}

// The case mode the three case buttons choose.
CaseMode caseModeOf(const QRadioButton* upper, const QRadioButton* lower);

// Refreshes a grid when the scope ends, so it follows its query however a
// reopening went.
class GridRefresh {
 public:
  explicit GridRefresh(DataGrid& grid) : m_grid(grid) {}
  ~GridRefresh();
  GridRefresh(const GridRefresh&) = delete;
  GridRefresh& operator=(const GridRefresh&) = delete;

 private:
  DataGrid& m_grid;
};

}  // namespace etq
