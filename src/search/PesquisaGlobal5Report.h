#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Query.h"
#include "search/LookupDialog.h"
#include "search/PesquisaGlobal5.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace etq {

class MarkGridModel;

// The parameters of one call of TF_PesquisaGlobal5Report; the dialog puts
// them back to these defaults after every call.
struct TParametrosPesquisa {
  QString Sql;                            // the caller's SELECT
  int ResultField = 1;                    // column of the returned values (see Open)
  int DefaultField = 2;                   // 1-based search column, preselected
  int DefaultOperator = 3;                // 1-based operator, preselected ("Contendo")
  QString nomeCampoAtivo;                 // active-state column (1 active, 0 inactive); empty: none
  pgStyle Style = pgStyle::pgWordSearch;  // carried, not read: the bar always shows
  bool utilizaMultiplasSelecao = false;   // rows marked in the SEL column are returned
};

// The lookup dialog that returns one or several keys ("Pesquisa "): the
// search bar of TF_PesquisaGlobal5 over a caller's SELECT, a filter on an
// active/inactive column, and, with multiple selection, a check box per row
// (the caller's first column, SEL) whose marks live only in the dialog.
// One instance, reused: the caller fills parametrosPesquisa, then calls
// Open; the parameters never survive a call. UI thread only.
class TF_PesquisaGlobal5Report : public TLookupDialog {
  Q_OBJECT

 public:
  // The grid's check box column and its hidden active-state column.
  static constexpr int grdColunSelecionado = 0;
  static constexpr int grdAtivo = 10;

  explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
  ~TF_PesquisaGlobal5Report() override;

  // Searches at once with the text left from the last call (a single row
  // found is taken without showing the dialog), then shows the dialog
  // modally. After an OK: a new list, owned by the caller, of the chosen
  // keys as text: with multiple selection the marked rows' column
  // ResultField counted from 0 (so 1 is the first after SEL), or the only
  // row when there is one; otherwise the current row's column ResultField
  // counted from 1. Null when cancelled or on any error, which is not shown.
  std::unique_ptr<QStringList> Open();

  void LimpaParametros();
  static QString Predicado(const QString& operador, const QString& valor);

  TParametrosPesquisa parametrosPesquisa;

  QToolButton* B_Localiza;
  QWidget* Panel1;
  QComboBox* ComboBox1;  // the result's columns
  QComboBox* ComboBox2;  // the operators
  QLineEdit* Word_Search;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  QWidget* pnlAtivo;
  QCheckBox* chkAtivos;
  QCheckBox* chkInativos;
  QTableView* grdPesquisa;
  MarkGridModel* grdModel;
  QWidget* pnlMultiplasSelecao;
  QToolButton* b_SelecionarTodos;
  QToolButton* b_DesmarcarTodos;
  QToolButton* b_InverterSelecao;
  QAction* Localizar1;
  int Tag = 0;

  void Pesquisar1Click() override;
  void B_LocalizaClick();
  void chkAtivosClick();
  void chkInativosClick();
  void grdPesquisaCellClick(int row, int column);
  void grdPesquisaDblClick();
  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();
  void MontaConsulta();
  void FormShow() override;

  // The grid's current row (0-based), -1 when none.
  int currentRow() const;
  void setCurrentRow(int row);

 protected:
 private:
  void buildToolBar();
  void buildSearchBar();
  void buildGrid();
  void buildMenus();
  void connectHandlers();
  std::unique_ptr<QStringList> openChecked();
  void bindColumns();
  std::unique_ptr<QStringList> chosenKeys();
  void reopen();
  void searchOnShow();
  void markRows(const std::function<bool(bool)>& mark);
  void applyColumnLayout();
  bool activePanelShown() const;
  std::string activeCondition() const;
  bool searchBarHasFocus() const override;

  std::array<bool, grdAtivo + 1> m_shownColumns{};
  bool m_fitToContents = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace etq
