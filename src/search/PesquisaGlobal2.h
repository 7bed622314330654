#pragma once

#include <QString>

#include "engine/Query.h"
#include "engine/Value.h"
#include "search/LookupDialog.h"
#include "search/PesquisaGlobal5.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace etq {

class DataGrid;

// The lookup dialog closest to TF_PesquisaGlobal5 ("Pesquisa "): the same
// wrapped query, search bar, case modes and title sorting, but a search
// never accepts a row by itself (Enter or OK does), "Contendo" heads the
// operator list, and every column, ROWID included, is listed and shown.
// One instance, reused; the search text and case mode survive between
// calls. UI thread only.
class TF_PesquisaGlobal2 : public TLookupDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
  ~TF_PesquisaGlobal2() override;

  // As TF_PesquisaGlobal5::Open without a starting sort: column
  // `ResultField` (1-based) of the accepted row, Null when cancelled. A
  // failure to open the query propagates with the dialog unshown.
  Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
             pgStyle Style);

  static QString Predicado(const QString& operador, const QString& valor);
  // The operators' captions, in the list's order.
  static const QStringList& operatorCaptions();

  QWidget* Panel1;
  QComboBox* ComboBox1;  // the result's columns
  QComboBox* ComboBox2;  // the operators
  QLineEdit* Word_Search;
  QPushButton* B_Pesquisa;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  DataGrid* DBGrid1;
  QAction* Localizar1;

  void DBGrid1KeyDown(int key);
  void Pesquisar1Click() override;
  void B_PesquisaClick();
  void FormShow() override;

 protected:
 private:
  void buildSearchBar();
  void buildMenus();
  void connectHandlers();
  bool searchBarHasFocus() const override;
  void otherKey(QObject* watched, int key) override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace etq
