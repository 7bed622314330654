/*
 * Builds the export window: a toolbar with the search, generate and layouts buttons, a selection
 * panel with fixed places, and the box grid bound to MainTable with a footer and a progress gauge,
 * all stacked in the form's dock layout. The constructor's steps run in order: widgets exist
 * before the tab order and signal connections refer to them, and MainTable gets its statement
 * before the export menu is added. The handlers themselves are implemented elsewhere; here they
 * are only connected, through connectGuarded. The chosen company is kept in m_company rather than
 * read back from the combo.
 */
#include "export_window/ExpotarEtiquetasSisAtak.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

#include "app/ModuleApplication.h"
#include "export_window/BoxListExport.h"
#include "export_window/DateEdit.h"
#include "export_window/ExpotarEtiquetasSisAtakLeiautes.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "text/FormatFloat.h"

namespace etq {
namespace {

// Three decimals are always shown, with the integer part grouped in threes.
constexpr const char* kWeightFormat = "###,###,###,##0.000";

// Whole-number fields, right-aligned with digit grouping, used for the manifest and invoice
// numbers.
TNumEdit* numberField(QWidget* parent, const char* name) {
  auto* edit = new TNumEdit(parent);
  edit->setObjectName(name);
  edit->setAlignment(TNumEdit::taRightJustify);
  edit->setDecimals(0);
  edit->setShowSeparator(true);
  return edit;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QToolButton* searchButton(QWidget* parent, const char* name) {
  return makeSearchButton(parent, QString::fromLatin1(name));
}

}  // namespace

TF_ExpotarEtiquetasSisAtak::TF_ExpotarEtiquetasSisAtak(QWidget* parent) : TF_Single_Form5(parent) {
  setObjectName("F_ExpotarEtiquetasSisAtak");
  setWindowTitle(QString::fromUtf8("Exportar Etiquetas  Expedidas"));
  resize(778, 572);
  buildToolBar();
  buildSelection();
  buildGrid();
  setTabOrder();
  connectHandlers();
  // The box list statement is written into MainTable once, when the window is built.
  setBoxListSql(MainTable.sql());
  // Each open of MainTable sets the weight columns' display formats again through
  // MainTableAfterOpen.
  MainTable.afterOpen = [this](etq::Query&) { MainTableAfterOpen(); };
  addBoxListExport(*this);
}

// FormDestroy runs from the destructor, before the members are destroyed.
TF_ExpotarEtiquetasSisAtak::~TF_ExpotarEtiquetasSisAtak() { FormDestroy(); }

void TF_ExpotarEtiquetasSisAtak::buildToolBar() {
  SpeedButton1 = makeSpeedButton(ToolBar1, "SpeedButton1", "&Localizar", "");
  SpeedButton2 = makeSpeedButton(ToolBar1, "SpeedButton2", "&Gerar Arquivo", "");
  SpeedButton2->setFixedWidth(90);
  B_Layout = makeSpeedButton(ToolBar1, "B_Layout", "L&eiautes", "Lay-out");
  for (QToolButton* b : {SpeedButton1, SpeedButton2, B_Layout}) ToolBar1->addWidget(b);
}

void TF_ExpotarEtiquetasSisAtak::buildSelection() {
  pnlTopo = new QWidget(this);
  pnlTopo->setObjectName("pnlTopo");
  // The height is fixed, and the children get absolute geometry in placeSelection, so no layout
  // sizes this panel.
  pnlTopo->setFixedHeight(143);

  lblEmpresa = label(pnlTopo, "lblEmpresa", "Empresa");
  cmbEmpresa = new QComboBox(pnlTopo);
  cmbEmpresa->setObjectName("cmbEmpresa");
  cmbEmpresa->setMaxVisibleItems(5);
  ckbPeriodo = new QCheckBox(QString::fromUtf8("Período"), pnlTopo);
  ckbPeriodo->setObjectName("ckbPeriodo");
  // The period starts checked, with both dates editable.
  ckbPeriodo->setChecked(true);
  edtDataInicial = new DateEdit(pnlTopo);
  edtDataInicial->setObjectName("edtDataInicial");
  Label3 = label(pnlTopo, "Label3", "a");
  Label3->setAlignment(Qt::AlignCenter);
  edtDataFinal = new DateEdit(pnlTopo);
  edtDataFinal->setObjectName("edtDataFinal");

  Label1 = label(pnlTopo, "Label1", "Tipo");
  rdgTipo = new QGroupBox(pnlTopo);
  rdgTipo->setObjectName("rdgTipo");
  rdgTipoRomaneio = new QRadioButton("Romaneio", rdgTipo);
  rdgTipoRomaneio->setObjectName("rdgTipoRomaneio");
  rdgTipoNotas = new QRadioButton("Notas", rdgTipo);
  rdgTipoNotas->setObjectName("rdgTipoNotas");
  // Romaneio starts checked; FormShow's call to rdgTipoPropertiesChange then shows its field and
  // button.
  rdgTipoRomaneio->setChecked(true);
  Label2 = label(pnlTopo, "Label2", "Romaneio");
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtRomaneio = numberField(pnlTopo, "edtRomaneio");
  edtNota = numberField(pnlTopo, "edtNota");
  btnRomaneio = searchButton(pnlTopo, "btnRomaneio");
  btnNota = searchButton(pnlTopo, "btnNota");
  lblRomaneioNota = label(pnlTopo, "lblRomaneioNota", "<Todos>");
  QFont bold = lblRomaneioNota->font();
  bold.setBold(true);
  lblRomaneioNota->setFont(bold);
  lblRomaneioNota->setStyleSheet("color: navy;");

  LBL_Leiaute = label(pnlTopo, "LBL_Leiaute", "Leiautes");
  RB_LeiauteTessaron = new QRadioButton("Tessaron ERP", pnlTopo);
  RB_LeiauteTessaron->setObjectName("RB_LeiauteTessaron");
  RB_LeiauteTessaron->setChecked(true);
  RB_Leiaute203 = new QRadioButton(QString::fromUtf8("203 Posições"), pnlTopo);
  RB_Leiaute203->setObjectName("RB_Leiaute203");
  RB_Leiaute127 = new QRadioButton(QString::fromUtf8("127 Posições"), pnlTopo);
  RB_Leiaute127->setObjectName("RB_Leiaute127");
  // The group makes the three layout buttons exclusive among themselves, apart from the kind's
  // buttons, which share rdgTipo as their parent.
  auto* layouts = new QButtonGroup(this);
  for (QRadioButton* rb : {RB_LeiauteTessaron, RB_Leiaute203, RB_Leiaute127})
    layouts->addButton(rb);

  placeSelection();
  dockLayout()->addWidget(pnlTopo);
}

// The selection panel keeps fixed places, as the form stored them: no
// text, shown field or description may move or widen anything. The two
// number fields and their buttons share one place; one pair shows. A number
// field holds a key of fifteen digits with its separators.
void TF_ExpotarEtiquetasSisAtak::placeSelection() {
  // Each rectangle is x, y, width and height in the parent's coordinates. The two rdgTipo buttons
  // are placed inside the group box, and the rest inside pnlTopo.
  const struct {
    QWidget* control;
    QRect place;
  } places[] = {
      {lblEmpresa, {10, 15, 52, 16}},       {cmbEmpresa, {66, 12, 366, 22}},
      {ckbPeriodo, {446, 14, 70, 18}},      {edtDataInicial, {520, 12, 88, 22}},
      {Label3, {608, 15, 14, 16}},          {edtDataFinal, {622, 12, 88, 22}},
      {Label1, {10, 57, 52, 16}},           {rdgTipo, {66, 48, 170, 32}},
      {rdgTipoRomaneio, {8, 7, 84, 18}},    {rdgTipoNotas, {96, 7, 66, 18}},
      {Label2, {240, 57, 62, 16}},          {edtRomaneio, {306, 54, 134, 22}},
      {edtNota, {306, 54, 134, 22}},        {btnRomaneio, {442, 54, 22, 22}},
      {btnNota, {442, 54, 22, 22}},         {lblRomaneioNota, {472, 57, 296, 16}},
      {LBL_Leiaute, {10, 103, 52, 16}},     {RB_LeiauteTessaron, {66, 102, 112, 18}},
      {RB_Leiaute203, {186, 102, 112, 18}}, {RB_Leiaute127, {306, 102, 112, 18}},
  };
  for (const auto& p : places) p.control->setGeometry(p.place);
}

void TF_ExpotarEtiquetasSisAtak::buildGrid() {
  grdEtiquetas = new DataGrid(this);
  grdEtiquetas->setObjectName("grdEtiquetas");
  // The grid reads its rows from MainTable, so every open, close or refresh of that query shows
  // here.
  grdEtiquetas->setQuery(&MainTable);
  // A grid of the grid pack: Enter moves on like in any other field.
  grdEtiquetas->setEnterSelectsNextColumn(false);
  // The columns fill the width: the last one gives up the few pixels the
  // vertical scroll bar takes, rather than a horizontal bar appearing. Set
  // before the widths: the stretch never shrinks a column below the width
  // it had when the stretch began.
  grdEtiquetas->horizontalHeader()->setStretchLastSection(true);
  // Field name, title and width in pixels, left to right; shownColumns reads the titles and
  // current widths back when the list is exported.
  grdEtiquetas->setColumns({
      {"NUMERO_ETIQUETA", "Etiqueta", 93},
      {"CODIGO_PRODUTO", QString::fromUtf8("Código"), 78},
      {"DESCRICAO_PRODUTO", QString::fromUtf8("Descrição"), 267},
      {"QUANTIDADE_PECAS", QString::fromUtf8("Qtde. Peças"), 101},
      {"PESO_BRUTO", "Peso Bruto", 115},
      {"PESO_LIQUIDO", QString::fromUtf8("Peso Líquido"), 109},
  });
  grdEtiquetas->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A list of 100,000 boxes is counted when it opens, so the scroll bar and
  // Ctrl+End span all of it while rows are still fetched as they show.
  grdEtiquetas->queryModel()->setCountsRows(true);
  grdEtiquetas->setAlternatingRowColors(true);
  grdEtiquetas->setStyleSheet(
      "QTableView { font-family: Verdana; font-size: 8pt; color: black;"
      " alternate-background-color: #eeeeee; background: white;"
      " selection-background-color: #316ac5; selection-color: white; }"
      "QHeaderView::section { background: #d6dff7; font-family: Verdana; font-size: 8pt; }");
  // Stretch factor 1: the grid takes whatever height the panel, the footer and the gauge leave.
  dockLayout()->addWidget(grdEtiquetas, 1);

  // Under the grid: which document the list holds, and how many boxes.
  auto* foot = new QWidget(this);
  foot->setObjectName("pnlLista");
  foot->setFixedHeight(18);
  auto* footRow = new QHBoxLayout(foot);
  footRow->setContentsMargins(6, 0, 6, 0);
  lblDocumentoListado = label(foot, "lblDocumentoListado", "");
  lblDocumentoListado->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblTotalCaixas = label(foot, "lblTotalCaixas", "");
  lblTotalCaixas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  footRow->addWidget(lblDocumentoListado, 1);
  footRow->addWidget(lblTotalCaixas);
  dockLayout()->addWidget(foot);
  // The footer is redrawn when the model resets and when rows are added or removed, so the box
  // count follows the model's row count.
  QAbstractItemModel* rows = grdEtiquetas->model();
  const auto showList = [this] { showListing(); };
  connectGuarded(rows, &QAbstractItemModel::modelReset, this, showList);
  connectGuarded(rows, &QAbstractItemModel::rowsInserted, this, showList);
  connectGuarded(rows, &QAbstractItemModel::rowsRemoved, this, showList);

  // The maximum is set per export to the record count; between exports the gauge rests at 0.
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setFixedHeight(14);
  Gauge1->setTextVisible(false);
  Gauge1->setMinimum(0);
  Gauge1->setValue(0);
  Gauge1->setStyleSheet("QProgressBar::chunk { background: blue; }");
  dockLayout()->addWidget(Gauge1);
}

void TF_ExpotarEtiquetasSisAtak::setTabOrder() {
  // Tab visits edtNota before edtRomaneio; only one of the two is visible at a time, and Tab skips
  // hidden widgets.
  QWidget* order[] = {cmbEmpresa,         ckbPeriodo,    edtDataInicial, edtDataFinal,
                      rdgTipoRomaneio,    rdgTipoNotas,  edtNota,        edtRomaneio,
                      RB_LeiauteTessaron, RB_Leiaute203, RB_Leiaute127};
  // Links each widget to the next: 11 widgets give 10 links, and the i + 1 bound leaves the last
  // widget as the end of the chain.
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void TF_ExpotarEtiquetasSisAtak::connectHandlers() {
  connectGuarded(rdgTipoRomaneio, &QRadioButton::toggled, this,
                 [this] { rdgTipoPropertiesChange(); });
  connectGuarded(ckbPeriodo, &QCheckBox::clicked, this, [this] { ckbPeriodoClick(); });
  connectGuarded(btnRomaneio, &QToolButton::clicked, this, [this] { btnRomaneioClick(); });
  connectGuarded(edtRomaneio, &TNumEdit::exited, this, [this] { edtRomaneioExit(); });
  connectGuarded(btnNota, &QToolButton::clicked, this, [this] { btnNotaClick(); });
  connectGuarded(edtNota, &TNumEdit::exited, this, [this] { edtNotaExit(); });
  connectGuarded(edtNota, &QLineEdit::textChanged, this, [this] { edtNotaChange(); });
  connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connectGuarded(B_Layout, &QToolButton::clicked, this, [this] { B_LayoutClick(); });
  // activated fires only on the user's choice, not on setCurrentIndex, which is why selectCompany
  // sets m_company itself.
  connectGuarded(cmbEmpresa, &QComboBox::activated, this,
                 [this](int index) { m_company = cmbEmpresa->itemData(index).toDouble(); });
  // F3 in either number field runs its search.
  edtRomaneio->installEventFilter(this);
  edtNota->installEventFilter(this);
}

bool TF_ExpotarEtiquetasSisAtak::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 &&
      (watched == edtRomaneio || watched == edtNota)) {
    // F3 clicks the matching search button, and the key is consumed; every other event goes to the
    // base form's filter.
    clickButton(watched == edtRomaneio ? *btnRomaneio : *btnNota);
    return true;
  }
  return TF_Single_Form5::eventFilter(watched, event);
}

double TF_ExpotarEtiquetasSisAtak::selectedCompany() const { return m_company; }

void TF_ExpotarEtiquetasSisAtak::selectCompany(double code) {
  m_company = code;
  // A code not in the list gives index -1, so the combo shows no item while m_company still holds
  // the code.
  cmbEmpresa->setCurrentIndex(cmbEmpresa->findData(code));
}

bool TF_ExpotarEtiquetasSisAtak::romaneioSelected() const { return rdgTipoRomaneio->isChecked(); }

LayoutId TF_ExpotarEtiquetasSisAtak::selectedLayout() const {
  if (RB_LeiauteTessaron->isChecked()) return LayoutId::Tessaron;
  if (RB_Leiaute203->isChecked()) return LayoutId::Posicoes203;
  // When neither of the first two is checked, the 127-position layout is chosen.
  return LayoutId::Posicoes127;
}

void TF_ExpotarEtiquetasSisAtak::MainTableAfterOpen() {
  grdEtiquetas->setDisplayFormat("PESO_LIQUIDO", kWeightFormat);
  grdEtiquetas->setDisplayFormat("PESO_BRUTO", kWeightFormat);
}

void TF_ExpotarEtiquetasSisAtak::B_LayoutClick() {
  // Owned by this window while it shows, released when it closes, also
  // when showing it fails.
  const auto leiautes = createForm<TF_ExpotarEtiquetasSisAtakLeiautes>(this);
  // exec blocks until the layouts window closes.
  leiautes->exec();
}

}  // namespace etq
