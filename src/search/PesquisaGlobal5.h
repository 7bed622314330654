#pragma once

#include <QString>

#include "engine/Query.h"
#include "engine/Value.h"
#include "search/LookupDialog.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace etq {

class DataGrid;

// How a search dialog is opened: a plain pick list, or with the search bar.
enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What a caller may add to a call of TF_PesquisaGlobal5::Open.
struct SearchExtras {
  // A line over the list that tells the user why the dialog opens; none
  // when empty.
  QString notice;
  // The search box's text as the dialog opens (empty: an empty box).
  QString searchText;
};

// The general lookup dialog ("Pesquisa "): runs a caller's SELECT through
// "Data_Base" as an inline view, lets the user narrow it by one condition
// on one column and re-sort it by a title click, and returns one column of
// the row the user accepts (Null when cancelled). Numbers show thousands
// separators. One instance, reused for every call: the case mode, the size
// and the position survive between calls; the search box starts each call
// empty, or with the caller's text.
class TF_PesquisaGlobal5 : public TLookupDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
  ~TF_PesquisaGlobal5() override;

  // Shows the dialog modally over `SQL` (which may carry its own ORDER BY)
  // and returns column `ResultField` (1-based over all of the result's
  // columns) of the accepted row. `DefaultField` and `DefaultOperator`
  // preselect the search column and operator (1-based; pgWordSearch only);
  // `OrderField` sorts by a column from the start. A failure to open the
  // query propagates with the dialog unshown.
  Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
             pgStyle Style, const QString& OrderField, const SearchExtras& Extras = {});

  // The condition that follows the column expression (see SearchSql.h).
  static QString Predicado(const QString& operador, const QString& valor);

  QToolButton* B_Localiza;
  QWidget* Panel1;
  QComboBox* ComboBox1;  // the result's columns
  QComboBox* ComboBox2;  // the operators
  QLineEdit* Word_Search;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  QLabel* lblAviso;  // the caller's notice, over the list
  DataGrid* DBGrid1;
  QAction* Localizar1;
  int Tag = 0;

  void Pesquisar1Click() override;
  void B_LocalizaClick();
  void QueryAfterOpen();
  void FormShow() override;

  // The operators' captions, in the list's order.
  static const QStringList& operatorCaptions();

 protected:
 private:
  void buildToolBar();
  void buildSearchBar();
  void buildNotice();
  void connectHandlers();
  bool searchBarHasFocus() const override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace etq
