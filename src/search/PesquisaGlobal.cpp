#include "search/PesquisaGlobal.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ModuleApplication.h"
#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "base/Trim.h"
#include "forms/DataGrid.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "search/DialogHelpers.h"
#include "search/MenuKeys.h"
#include "search/OrdenaPorColuna.h"

namespace etq {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TLookupDialog("F_PesquisaGlobal", parent) {
  resize(540, 438);
  buildSearchBar();
  DBGrid1 = addQueryGrid();
  buildMenus();
  connectHandlers();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
  if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

void TF_PesquisaGlobal::buildSearchBar() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(6, 4, 6, 4);
  auto* label = new QLabel("Modo de Pesquisa:", Panel1);
  label->setObjectName("Label1");
  RadioConteudo =
      makeRadio(Panel1, "RadioConteudo", QString::fromUtf8("Conteúdo"),
                QString::fromUtf8("Considera o conteúdo do campo para executar a pesquisa"));
  RadioConteudo->setChecked(true);
  RadioIniciado =
      makeRadio(Panel1, "RadioIniciado", "Iniciado por",
                QString::fromUtf8("Considera o início do campo para executar a pesquisa"));
  RadioFinalizado = makeRadio(Panel1, "RadioFinalizado", "Finalizado por",
                              "Considera o final do campo para executar a pesquisa");
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName("Word_Search");
  B_Pesquisa = new QPushButton("&Pesquisar", Panel1);
  B_Pesquisa->setObjectName("B_Pesquisa");
  B_Pesquisa->setAutoDefault(false);  // Enter belongs to the menus
  row->addWidget(label);
  for (QRadioButton* r : {RadioConteudo, RadioIniciado, RadioFinalizado}) row->addWidget(r);
  row->addWidget(Word_Search, 1);
  row->addWidget(B_Pesquisa);
  layout()->addWidget(Panel1);
}

void TF_PesquisaGlobal::buildMenus() {
  // The grid's menu; the window has none, so these keys act only there.
  buildFormMenu(DBGrid1, "&Pesquisar");

  Pesquisar2 = buildSearchMenu(Panel1, "Pesquisar2", "&Localizar");
}

void TF_PesquisaGlobal::connectHandlers() {
  connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
}

Value TF_PesquisaGlobal::Open() {
  struct CloseAtEnd {
    TF_PesquisaGlobal& d;
    ~CloseAtEnd() {
      d.Query.close();
      d.DBGrid1->refresh();
    }
  } closeAtEnd{*this};
  if (exec() != QDialog::Accepted || !Query.active()) return Value();
  Results.assign(static_cast<size_t>(Query.fieldCount()), Value());
  for (int i = 0; i < Query.fieldCount(); ++i) Results[static_cast<size_t>(i)] = Query.field(i);
  if (ResultField < 1 || ResultField > Query.fieldCount())
    throw Error("Result column " + std::to_string(ResultField) + " out of range");
  return Query.field(ResultField - 1);
}

Value TF_PesquisaGlobal::GetResults(int index) const {
  if (index < 1 || index > static_cast<int>(Results.size()))
    throw Error("Result column " + std::to_string(index) + " out of range");
  return Results[static_cast<size_t>(index - 1)];
}

// Clicks from code run the handlers directly, so a silent abort in them
// ends the caller too.
void TF_PesquisaGlobal::Pesquisar1Click() { B_PesquisaClick(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaPorColuna(*DBGrid1, column); }

// The caller's SQL compares an upper-cased column with :WordSearch.
void TF_PesquisaGlobal::fillWordSearch() {
  // Trimmed as the original trimmed: blanks and control characters.
  const std::string typed = asciiUpper(Word_Search->text().toStdString());
  const std::string text(trim(typed, Blanks::ControlsAndSpaces));
  std::string pattern = "%" + text + "%";
  if (RadioIniciado->isChecked()) pattern = text + "%";
  if (RadioFinalizado->isChecked()) pattern = "%" + text;
  Query.paramByName("WordSearch").setText(pattern);
}

void TF_PesquisaGlobal::reopen() {
  GridRefresh refresh(*DBGrid1);
  Query.close();
  Query.open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
  fillWordSearch();
  reopen();
}

void TF_PesquisaGlobal::FormShow() {
  Pesquisar1->setEnabled(WordSearch);
  Word_Search->clear();
  Panel1->setVisible(WordSearch);
  if (WordSearch) {
    Word_Search->setFocus();
    fillWordSearch();
  } else {
    DBGrid1->setFocus();
  }
  reopen();
}

// Enter in the search bar searches; Enter, Esc and F3 act in the grid;
// elsewhere the keys do nothing, not even the dialog's own Esc.
void TF_PesquisaGlobal::handleMenuKey(int key) {
  QWidget* focus = QApplication::focusWidget();
  if (Panel1->isAncestorOf(focus)) {
    if (key == Qt::Key_Return) Pesquisar2Click();
  } else if (focus == DBGrid1) {
    TLookupDialog::handleMenuKey(key);
  }
}

}  // namespace etq
