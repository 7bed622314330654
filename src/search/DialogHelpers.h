#pragma once

#include <QString>

#include "text/SearchSql.h"

class QAction;
class QBoxLayout;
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
