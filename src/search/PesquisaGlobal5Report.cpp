/*
 * Builds the widgets of the multi-key lookup dialog and holds its grid helpers; its calls,
 * searches and marks run on the same members. The constructor assembles the toolbar and a search
 * bar ended by an active/inactive check pair. It adds a read-only, single-selection grid over a
 * mark-aware model bound to the dialog's query, and a strip of select/clear/invert buttons. It
 * then wires the handlers and resets the call parameters. Each model reset reapplies the column
 * layout from m_shownColumns and m_fitToContents, which bindColumns sets before loading the model.
 * The current-row helpers fetch lazily loaded rows as needed.
 */
#include "search/PesquisaGlobal5Report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ModuleApplication.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "search/DialogHelpers.h"
#include "search/MarkGridModel.h"
#include "search/MenuKeys.h"

namespace etq {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TLookupDialog("F_PesquisaGlobal5Report", parent) {
  resize(700, 480);
  buildToolBar();
  buildSearchBar();
  buildGrid();
  buildMenus();
  connectHandlers();
  // A first call thus starts from the same defaults Open restores after every call.
  LimpaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
  if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

// Resetting to a fresh TParametrosPesquisa also empties nomeCampoAtivo, so the automatic ATIVO
// detection starts anew on each call.
void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor) {
  // Delegates so both dialogs write identical predicates.
  return TF_PesquisaGlobal5::Predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::buildToolBar() { B_Localiza = addLocalizaButton(); }

void TF_PesquisaGlobal5Report::buildSearchBar() {
  // The state panel is appended to the bar's row; whether it shows is decided per call from
  // nomeCampoAtivo.
  const ColumnSearchBar bar = addColumnSearchBarTo(*this, TF_PesquisaGlobal5::operatorCaptions());

  // The active/inactive filter closes the row.
  pnlAtivo = new QWidget(Panel1);
  pnlAtivo->setObjectName("pnlAtivo");
  auto* states = new QVBoxLayout(pnlAtivo);
  states->setContentsMargins(0, 0, 0, 0);
  states->setSpacing(0);
  chkAtivos = new QCheckBox("Ativos", pnlAtivo);
  chkAtivos->setObjectName("chkAtivos");
  chkInativos = new QCheckBox("Inativos", pnlAtivo);
  chkInativos->setObjectName("chkInativos");
  states->addWidget(chkAtivos);
  states->addWidget(chkInativos);
  bar.row->addWidget(pnlAtivo);
}

void TF_PesquisaGlobal5Report::buildGrid() {
  grdPesquisa = new QTableView(this);
  grdPesquisa->setObjectName("grdPesquisa");
  grdModel = new MarkGridModel(grdPesquisa);
  // The model reads rows from the dialog's Query, so every reopen must reset the model; reopen
  // does so even when the open throws.
  grdModel->setQuery(&Query);
  grdPesquisa->setModel(grdModel);
  grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
  grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPesquisa->setTabKeyNavigation(false);
  grdPesquisa->setWordWrap(false);
  grdPesquisa->verticalHeader()->hide();
  // Row height follows the font, plus 4 pixels.
  grdPesquisa->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // A reset forgets hidden sections and widths.
  connect(grdModel, &QAbstractItemModel::modelReset, this, [this] { applyColumnLayout(); });
  layout()->addWidget(grdPesquisa);
  setResultsView(grdPesquisa);

  pnlMultiplasSelecao = new QWidget(this);
  pnlMultiplasSelecao->setObjectName("pnlMultiplasSelecao");
  auto* buttons = new QHBoxLayout(pnlMultiplasSelecao);
  buttons->setContentsMargins(6, 4, 6, 4);
  auto makeButton = [this](const char* name, const QString& hint) {
    auto* b = new QToolButton(pnlMultiplasSelecao);
    b->setObjectName(name);
    b->setText(hint);
    b->setToolTip(hint);
    // The buttons never take keyboard focus, so it stays where the user had it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  b_SelecionarTodos = makeButton("b_SelecionarTodos", "Selecionar Todos");
  b_DesmarcarTodos = makeButton("b_DesmarcarTodos", "Desmarcar Todos");
  b_InverterSelecao = makeButton("b_InverterSelecao", QString::fromUtf8("Inverter Seleção"));
  for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
    buttons->addWidget(b);
  buttons->addStretch(1);
  layout()->addWidget(pnlMultiplasSelecao);
}

void TF_PesquisaGlobal5Report::buildMenus() {
  buildFormMenu(this, "&Localizar");
  Localizar1 = buildSearchMenu(Word_Search, "Localizar1", "Localizar");
}

void TF_PesquisaGlobal5Report::connectHandlers() {
  connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
  wireSearchBox(Word_Search, B_Localiza);
  connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { chkAtivosClick(); });
  connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { chkInativosClick(); });
  connectGuarded(grdPesquisa, &QAbstractItemView::clicked, this,
                 [this](const QModelIndex& at) { grdPesquisaCellClick(at.row(), at.column()); });
  connectGuarded(grdPesquisa, &QAbstractItemView::doubleClicked, this,
                 [this] { grdPesquisaDblClick(); });
  connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this,
                 [this] { b_SelecionarTodosClick(); });
  connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this,
                 [this] { b_DesmarcarTodosClick(); });
  connectGuarded(b_InverterSelecao, &QToolButton::clicked, this,
                 [this] { b_InverterSelecaoClick(); });
}

void TF_PesquisaGlobal5Report::applyColumnLayout() {
  QHeaderView* header = grdPesquisa->horizontalHeader();
  // With three or fewer search columns the grid's columns stretch to fill it. With more, they take
  // their content widths and stay user-resizable.
  header->setSectionResizeMode(m_fitToContents ? QHeaderView::Interactive : QHeaderView::Stretch);
  // Anything past the eleven entries of m_shownColumns is hidden, and entry grdAtivo is always
  // false. Without multiple selection and four search columns, for example, columns 1 to 4 show
  // and 0 is hidden.
  for (int c = 0; c < grdModel->columnCount(); ++c)
    grdPesquisa->setColumnHidden(
        c, c >= static_cast<int>(m_shownColumns.size()) || !m_shownColumns[static_cast<size_t>(c)]);
  // The check box column stays as narrow as its content even when the others stretch.
  if (grdModel->columnCount() > grdColunSelecionado)
    header->setSectionResizeMode(grdColunSelecionado, QHeaderView::ResizeToContents);
  if (m_fitToContents) grdPesquisa->resizeColumnsToContents();
}

int TF_PesquisaGlobal5Report::currentRow() const {
  const QModelIndex current = grdPesquisa->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TF_PesquisaGlobal5Report::setCurrentRow(int row) {
  // Negative rows, such as the -1 from currentRow, are ignored.
  if (row < 0) return;
  // Rows past those loaded are fetched first; if the query ends before the row, nothing changes.
  while (row >= grdModel->rowCount() && grdModel->canFetchMore(QModelIndex()))
    grdModel->fetchMore(QModelIndex());
  if (row >= grdModel->rowCount()) return;
  int column = 0;
  while (column < grdModel->columnCount() && grdPesquisa->isColumnHidden(column)) ++column;
  grdPesquisa->setCurrentIndex(grdModel->index(row, column));
}

// Clicks from code run the handlers directly, so a silent abort in them
// ends the caller too.
void TF_PesquisaGlobal5Report::Pesquisar1Click() { B_LocalizaClick(); }
// Each state box searches at once; the search refuses with a message when the panel shows with
// both boxes cleared.
void TF_PesquisaGlobal5Report::chkAtivosClick() { B_LocalizaClick(); }
void TF_PesquisaGlobal5Report::chkInativosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::FormShow() {
  // There is no grid-focus case here, because this dialog always shows the search bar.
  Word_Search->setFocus();
  Word_Search->selectAll();
}

// The search box has its own Enter.
bool TF_PesquisaGlobal5Report::searchBarHasFocus() const {
  return QApplication::focusWidget() == Word_Search;
}

}  // namespace etq
