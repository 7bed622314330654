#pragma once

#include <QDialog>

#include "engine/Query.h"

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace etq {

class DataGrid;
class ToolBar;

// What the lookup dialogs share: the white toolbar with "&OK" and
// "&Cancela", the query on "Data_Base" and its grid, the search bar's menu
// and search button, FormShow on every show, and the menus' keys (Enter,
// Esc, F3), which the original looked up in the menu of the focused
// control first and which reach the dialog before the control.
class TLookupDialog : public QDialog {
  Q_OBJECT

 public:
  etq::Query Query{etq::kModuleDatabase};
  ToolBar* ToolBar1;
  QToolButton* B_OK;
  QToolButton* B_Cancela;
  // The form's menu: search (F3), OK (Enter), Cancela (Esc).
  QMenu* PopupMenu1 = nullptr;
  QAction* Pesquisar1 = nullptr;
  QAction* OK1 = nullptr;
  QAction* Cancela1 = nullptr;
  // The search bar's menu: its one item, Enter, searches.
  QMenu* PopupMenu2 = nullptr;

  virtual void B_OKClick();       // ends the dialog with OK
  virtual void B_CancelaClick();  // ends it with Cancel
  // The menus' OK (Enter) and Cancela (Esc): clicks from code run the
  // handlers directly, so a silent abort in them ends the caller too.
  void OK1Click() { B_OKClick(); }
  void Cancela1Click() { B_CancelaClick(); }
  virtual void Pesquisar1Click() = 0;
  // The search bar's Enter: searches as Pesquisar1Click, then the results
  // take the focus.
  virtual void Localizar1Click();
  // The query grid's double click accepts the row.
  virtual void DBGrid1DblClick() { B_OKClick(); }
  // A click on a title of the query grid sorts the query by that column.
  virtual void DBGrid1TitleClick(int column);
  // The search box's change: the search button is enabled while the box
  // holds text (dialogs that wired one, see wireSearchBox).
  void Word_SearchChange();
  virtual void FormShow() {}

 protected:
  // `name` is the instance's name ("F_PesquisaGlobal5", ...).
  TLookupDialog(const char* name, QWidget* parent);

  // The pick list over Query ("DBGrid1"), bold titles, added below what
  // the dialog has so far: a double click runs DBGrid1DblClick and a title
  // click DBGrid1TitleClick, and the grid takes the focus after a search.
  DataGrid* addQueryGrid();
  // The view that takes the focus after a search from the search bar, for
  // dialogs with a grid of their own.
  void setResultsView(QWidget* view) { m_results = view; }
  // Reopens Query, the query grid following however the reopening went.
  void reopenQueryGrid();

  // "B_Localiza" ("&Localizar"), disabled, after a divider on ToolBar1.
  QToolButton* addLocalizaButton();
  // PopupMenu2 as the menu of `owner` (the search bar or its box) with one
  // item, Enter, that runs Localizar1Click; returns the item.
  QAction* buildSearchMenu(QWidget* owner, const char* itemName, const QString& caption);
  // `box` changing runs Word_SearchChange, which enables `searchButton`
  // while the box holds text.
  void wireSearchBox(QLineEdit* box, QToolButton* searchButton);

  // Builds PopupMenu1 as the context menu of `owner` (the dialog, or the
  // control the menu belongs to), its items running their handlers.
  void buildFormMenu(QWidget* owner, const QString& searchCaption);

  // Enter (as Qt::Key_Return), Esc or F3 pressed in the dialog. By default
  // the search bar's menu comes first (Enter there searches), then the
  // form's.
  virtual void handleMenuKey(int key);
  virtual bool searchBarHasFocus() const { return false; }
  // Any other key press in the dialog, for a control's own key handler.
  virtual void otherKey(QObject* /*watched*/, int /*key*/) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  DataGrid* m_queryGrid = nullptr;
  QWidget* m_results = nullptr;
  QLineEdit* m_searchBox = nullptr;
  QToolButton* m_searchButton = nullptr;
};

}  // namespace etq
