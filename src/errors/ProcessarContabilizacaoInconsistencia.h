#pragma once

#include <QString>

#include "engine/Query.h"
#include "forms/SingleForm5.h"
#include "report/Report.h"

class QToolButton;

namespace etq {

class DataGrid;
class GridFooter;

// "Inconsistências Contábeis": the accounting inconsistencies the server
// recorded, in a grid ordered by date and kind (descriptions cut to 250
// characters, a footer counting them), and "&Imprime", which prints them
// whole in the report Relatorio. Q_Inconsistencia opens as the window is
// made; a failure to open it fails the construction. Created for one
// inconsistency session and released after it. UI thread only.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  Q_OBJECT

 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  QWidget* ToolButton1;  // the divider after B_Sair
  QToolButton* B_Imprime;
  QWidget* cxGrid1;
  DataGrid* cxGrid1DBTableView1;
  GridFooter* cxGrid1Footer;
  Query Q_Inconsistencia{kModuleDatabase};
  Report Relatorio;

  // The header lines of the report.
  QString sEmpresaContabil;
  QString sPeriodoContabil;

  void FormCreate() override;
  void FormShow() override;
  void B_ImprimeClick();
  void RelatorioBeforePrint();

  // Closes and opens Q_Inconsistencia again; the grid and its footer show
  // what it reads.
  void reopenInconsistencias();

 private:
  void buildToolBar();
  void buildGrid();
  void showInconsistencias();
};

// The window while an inconsistency session shows it; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace etq
