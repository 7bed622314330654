/*
 * Builds the inconsistency window: a toolbar with a print button after B_Sair, and a data grid
 * over Q_Inconsistencia with a footer that counts its rows. The constructor opens the query and
 * fills the grid and footer, and reopenInconsistencias repeats that for a fresh read. Printing
 * goes through Relatorio, which is built over the same query. Its header lines come from the
 * company and period strings that FormCreate sets and RelatorioBeforePrint copies in.
 */
#include "errors/ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Lookups.h"
#include "errors/GridFooter.h"
#include "errors/RelatorioInconsistencias.h"
#include "forms/DataGrid.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "print/ReportOutput.h"
#include "report/TextElement.h"
#include "text/DisplayText.h"
#include "text/FormatFloat.h"

namespace etq {

// Set and cleared by the inconsistency session around the lifetime of its window.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// substr keeps the grid's description to 250 characters, while i.* still brings the full
// descricao_erro for the report.
const char* const kStatement[] = {
    "select i.*,",
    "       substr(i.descricao_erro, 1, 250) descricao",
    "  from velor_fis.inconsistencia_contabilizacao i",
    "order by i.data,",
    "         i.especie",
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Relatorio(relatorioInconsistencias(Q_Inconsistencia)) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(885, 560);
  buildToolBar();
  buildGrid();
  // The header strings are read at each print, so a print shows whatever FormCreate last stored in
  // them.
  Relatorio.beforePrint = [this](Report&) { RelatorioBeforePrint(); };
  for (const char* line : kStatement) Q_Inconsistencia.sql().add(line);
  Q_Inconsistencia.open();
  showInconsistencias();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  FormDestroy();
}

void TF_ProcessarContabilizacaoInconsistencia::buildToolBar() {
  ToolButton1 = makeToolDivider(ToolBar1, QStringLiteral("ToolButton1"), 8);
  B_Imprime = makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
  // Positions are taken from indexOf at insertion time, so the divider lands right after B_Sair
  // and the print button right after the divider.
  ToolBar1->insertWidget(ToolBar1->indexOf(B_Sair) + 1, ToolButton1);
  ToolBar1->insertWidget(ToolBar1->indexOf(ToolButton1) + 1, B_Imprime);
  connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
}

void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
  cxGrid1 = new QWidget(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  auto* layout = new QVBoxLayout(cxGrid1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  cxGrid1DBTableView1 = new DataGrid(cxGrid1);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  cxGrid1DBTableView1->setQuery(&Q_Inconsistencia);
  // A grid of the grid pack: Enter moves on like in any other field.
  cxGrid1DBTableView1->setEnterSelectsNextColumn(false);
  // Set before the widths: the description takes what is left.
  cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
  // The description's width of 0 is left to the stretched last section, which takes the rest of
  // the viewport.
  cxGrid1DBTableView1->setColumns({
      {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76},
      {QStringLiteral("DATA"), QStringLiteral("Data"), 74},
      {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69},
      {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126},
      {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146},
      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 0},
  });
  cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  cxGrid1DBTableView1->setStyleSheet(QStringLiteral(
      "QTableView { font-family: Tahoma; font-size: 8pt; color: black; background: white;"
      " gridline-color: #d0d7e5; selection-background-color: #316ac5;"
      " selection-color: white; }"
      "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
      " stop:0 #f9fcfd, stop:1 #d3dbe9); border: 1px solid #9eb6ce; border-left: none;"
      " border-top: none; padding: 2px; font-family: Tahoma; font-size: 8pt; }"));
  layout->addWidget(cxGrid1DBTableView1, 1);

  // The footer tracks the view's columns, so it is made after the view and placed below it in the
  // same vertical layout.
  cxGrid1Footer = new GridFooter(cxGrid1DBTableView1, cxGrid1);
  cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
  cxGrid1Footer->setStyleSheet(
      QStringLiteral("QWidget#cxGrid1Footer { background: #d3dbe9; }"
                     "QLabel { font-family: Tahoma; font-size: 8pt; color: black; }"));
  layout->addWidget(cxGrid1Footer);
  dockLayout()->addWidget(cxGrid1, 1);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  TF_Single_Form5::FormCreate();
  sEmpresaContabil = QString::fromStdString(BuscaNomeEmpresa(EmpresaAtual()));
  // Both ends are the server's current short date, so the period reads as "d a d" for that date d.
  sPeriodoContabil = formatShortDate(DataHoraServidor()) + QStringLiteral(" a ") +
                     formatShortDate(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  const int row = cxGrid1DBTableView1->currentRow();
  // This button always prints to the printer, overriding the report's default screen output.
  Relatorio.device = OutputDevice::Printer;
  printReport(Relatorio, this);
  // Printing walked the query; the grid's row is the user's again.
  cxGrid1DBTableView1->setCurrentRow(row);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  Relatorio.header.findAs<TextElement>("pplbEmpresa")->setText(sEmpresaContabil);
  Relatorio.header.findAs<TextElement>("pplbPeriodo")->setText(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::reopenInconsistencias() {
  // Closing first makes open run the statement again instead of keeping the earlier result.
  Q_Inconsistencia.close();
  Q_Inconsistencia.open();
  showInconsistencias();
}

// The footer counts the rows under the first column, "Total:" and the
// count with thousands separators.
void TF_ProcessarContabilizacaoInconsistencia::showInconsistencias() {
  // Counted first: the grid then holds every row the count fetched.
  const int64_t count = Q_Inconsistencia.recordCount();
  cxGrid1DBTableView1->refresh();
  // "Total:,0" prints the literal followed by the count grouped by thousands: 1234567 rows give
  // "Total:1.234.567", placed under model column 0.
  cxGrid1Footer->setSummary(
      0, formatFloat(QStringLiteral("Total:,0"), static_cast<long double>(count)));
}

}  // namespace etq
