#pragma once

#include <vector>

#include "engine/Query.h"
#include "engine/Value.h"
#include "search/LookupDialog.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace etq {

class DataGrid;

// The lookup dialog whose caller writes the whole query ("Pesquisa "): the
// caller's SQL compares an upper-cased column with the bind parameter
// :WordSearch, and the dialog only fills that parameter from the search box
// (contains, starts with or ends with the typed text, upper-cased). Title
// clicks re-sort the caller's text (OrdenaPorColuna). One instance, reused:
// the caller sets Query's SQL, ResultField and WordSearch, then calls Open.
// The search mode, size and position survive between calls; the search box
// is emptied on every show. UI thread only.
class TF_PesquisaGlobal : public TLookupDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
  ~TF_PesquisaGlobal() override;

  // Shows the dialog modally over Query's SQL and returns column
  // ResultField (1-based) of the accepted row, Null when cancelled. After
  // an OK, Results holds every column of that row. A query that fails to
  // open on show goes to the application's error handler.
  Value Open();
  // Column `index` (1-based) of the row chosen by the last OK.
  Value GetResults(int index) const;

  int ResultField = 1;
  bool WordSearch = false;
  std::vector<Value> Results;

  QWidget* Panel1;
  QRadioButton* RadioConteudo;
  QRadioButton* RadioIniciado;
  QRadioButton* RadioFinalizado;
  QLineEdit* Word_Search;
  QPushButton* B_Pesquisa;
  DataGrid* DBGrid1;
  QAction* Pesquisar2;

  void Pesquisar1Click() override;
  // The search bar's Enter, as Localizar1Click.
  void Pesquisar2Click() { Localizar1Click(); }
  void DBGrid1TitleClick(int column) override;
  void B_PesquisaClick();
  void FormShow() override;

 protected:
 private:
  void buildSearchBar();
  void buildMenus();
  void connectHandlers();
  void fillWordSearch();
  void reopen();
  void handleMenuKey(int key) override;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace etq
