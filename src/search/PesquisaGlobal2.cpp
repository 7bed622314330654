#include "search/PesquisaGlobal2.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "forms/DataGrid.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "search/DialogHelpers.h"
#include "search/MenuKeys.h"
#include "text/SearchSql.h"

namespace etq {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

const QStringList& TF_PesquisaGlobal2::operatorCaptions() {
  static const QStringList captions = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                       "<=",       ">",        ">=",         "<>"};
  return captions;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TLookupDialog("F_PesquisaGlobal2", parent) {
  resize(705, 440);  // QDialog centres it on its first show
  buildSearchBar();
  DBGrid1 = addQueryGrid();
  buildMenus();
  connectHandlers();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() {
  if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

void TF_PesquisaGlobal2::buildSearchBar() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* rows = new QVBoxLayout(Panel1);
  rows->setContentsMargins(6, 4, 6, 4);
  auto* lists = new QHBoxLayout;
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setMinimumWidth(160);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems(operatorCaptions());
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName("Word_Search");
  B_Pesquisa = new QPushButton("&Pesquisar", Panel1);
  B_Pesquisa->setObjectName("B_Pesquisa");
  B_Pesquisa->setAutoDefault(false);  // Enter belongs to the menus
  lists->addWidget(ComboBox1);
  lists->addWidget(ComboBox2);
  lists->addWidget(Word_Search, 1);
  lists->addWidget(B_Pesquisa);
  auto* cases = new QHBoxLayout;
  const CaseButtons caseButtons = addCaseButtons(Panel1, cases);
  RadioMaiuscula = caseButtons.upper;
  RadioMinuscula = caseButtons.lower;
  RadioIdentico = caseButtons.identical;
  cases->addStretch(1);
  rows->addLayout(lists);
  rows->addLayout(cases);
  layout()->addWidget(Panel1);
}

void TF_PesquisaGlobal2::buildMenus() {
  buildFormMenu(this, "&Localizar");

  // The search bar's own menu: Enter on any of its controls searches.
  Localizar1 = buildSearchMenu(Panel1, "Localizar1", "&Localizar");
}

void TF_PesquisaGlobal2::connectHandlers() {
  connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) {
  return QString::fromStdString(etq::Predicado(operador.toStdString(), valor.toStdString()));
}

Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                               int DefaultOperator, pgStyle Style) {
  Query.close();
  buildSearchLines(Query.sql(), SQL.toStdString(),
                   Query.database().connection().dialect().derivedTableAlias("X"), "");
  {
    GridRefresh refresh(*DBGrid1);
    Query.open();
  }
  ComboBox1->clear();
  for (const auto& name : Query.fieldNames()) ComboBox1->addItem(QString::fromStdString(name));
  auto select = [](QComboBox* list, int position) {
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
  };
  select(ComboBox1, DefaultField);
  select(ComboBox2, DefaultOperator);
  const bool wordSearch = Style == pgStyle::pgWordSearch;
  Panel1->setVisible(wordSearch);
  Pesquisar1->setEnabled(wordSearch);

  struct CloseAtEnd {
    TF_PesquisaGlobal2& d;
    ~CloseAtEnd() {
      d.Query.close();
      d.DBGrid1->refresh();
    }
  } closeAtEnd{*this};
  if (exec() != QDialog::Accepted || !Query.active()) return Value();
  if (ResultField < 1 || ResultField > Query.fieldCount())
    throw Error("Result column " + std::to_string(ResultField) + " out of range");
  return Query.field(ResultField - 1);
}

void TF_PesquisaGlobal2::Pesquisar1Click() { B_PesquisaClick(); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) B_OKClick();
}

// The rows found are left for the user to pick: a single one is not taken.
void TF_PesquisaGlobal2::B_PesquisaClick() {
  HourglassCursor hourglass;
  setSearchCondition(Query.sql(), searchCondition(caseModeOf(RadioMaiuscula, RadioMinuscula),
                                                  ComboBox1->currentText().toStdString(),
                                                  ComboBox2->currentText().toStdString(),
                                                  Word_Search->text().toStdString()));
  reopenQueryGrid();
}

void TF_PesquisaGlobal2::FormShow() {
  if (!Panel1->isHidden()) {  // the bar is hidden for a plain list
    Word_Search->setFocus();
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

// Enter on any control of the search bar searches.
bool TF_PesquisaGlobal2::searchBarHasFocus() const {
  return Panel1->isAncestorOf(QApplication::focusWidget());
}

// Keys the menus leave reach the grid's own handler.
void TF_PesquisaGlobal2::otherKey(QObject* watched, int key) {
  if (watched == DBGrid1) DBGrid1KeyDown(key);
}

}  // namespace etq
