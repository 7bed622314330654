/*
 * Builds and drives the single-result lookup dialog. The constructor lays out the toolbar, the
 * search bar, the notice label and the grid, and hooks the query's after-open event so ROWID is
 * hidden on every open. Open wraps the caller's SELECT as a derived table and opens it. It then
 * sets up the search bar from the style, runs the dialog modally and reads the result column from
 * the query's current record before closing the query. A search rewrites only the condition in the
 * shared query SQL and reopens it. One matching row accepts at once; several leave the dialog open
 * on the first row through a silent abort.
 */
#include "search/PesquisaGlobal5.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
#include "search/ColumnFit.h"
#include "search/DialogHelpers.h"
#include "search/MenuKeys.h"
#include "text/SearchSql.h"

namespace etq {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// The alias the engine behind "Data_Base" wants after a derived table.
std::string derivedAlias(Query& q) {
  return q.database().connection().dialect().derivedTableAlias("X");
}

}  // namespace

const QStringList& TF_PesquisaGlobal5::operatorCaptions() {
  // Built once and also used by the Report dialog. The order matters because DefaultOperator
  // selects by 1-based position in the operator list, so 3 picks "Contendo".
  static const QStringList captions = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                       "<=",       ">",          ">=",       "<>"};
  return captions;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TLookupDialog("F_PesquisaGlobal5", parent) {
  resize(540, 438);
  buildToolBar();
  buildSearchBar();
  buildNotice();
  DBGrid1 = addQueryGrid();
  // Gives numeric cells the thousands separators the class promises.
  DBGrid1->queryModel()->setGroupsNumbers(true);
  // The hook fires after each open, including the reopen every search does, so ROWID stays hidden
  // across searches.
  Query.afterOpen = [this](etq::Query&) { QueryAfterOpen(); };
  connectHandlers();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() {
  // Clears the global only when it refers to this instance, so destroying another instance leaves
  // the registered one in place.
  if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

void TF_PesquisaGlobal5::buildToolBar() {
  B_Localiza = addLocalizaButton();
  buildFormMenu(this, "&Localizar");
}

void TF_PesquisaGlobal5::buildSearchBar() {
  addColumnSearchBarTo(*this, operatorCaptions());
  Localizar1 = buildSearchMenu(Word_Search, "Localizar1", "Localizar");
}

void TF_PesquisaGlobal5::buildNotice() {
  lblAviso = new QLabel(this);
  lblAviso->setObjectName("lblAviso");
  lblAviso->setWordWrap(true);
  lblAviso->setStyleSheet(
      "QLabel { color: navy; font-weight: bold; background: #fff6d5;"
      " border-top: 1px solid #e3d08c; border-bottom: 1px solid #e3d08c; padding: 4px 6px; }");
  lblAviso->hide();
  layout()->addWidget(lblAviso);
}

void TF_PesquisaGlobal5::connectHandlers() {
  connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
  wireSearchBox(Word_Search, B_Localiza);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) {
  return QString::fromStdString(etq::Predicado(text(operador), text(valor)));
}

Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                               int DefaultOperator, pgStyle Style, const QString& OrderField,
                               const SearchExtras& Extras) {
  Query.close();
  // The query is closed first because its SQL is replaced here. The caller's SELECT becomes a
  // derived table under the dialect's alias, with OrderField as the starting sort.
  buildSearchLines(Query.sql(), text(SQL), derivedAlias(Query), text(OrderField));
  Query.open();
  DBGrid1->refresh();
  lblAviso->setText(Extras.notice);
  lblAviso->setVisible(!Extras.notice.isEmpty());
  // A text left from another search (another list, another column) would
  // only mislead.
  Word_Search->setText(Extras.searchText);
  Word_SearchChange();

  const bool wordSearch = Style == pgStyle::pgWordSearch;
  B_Localiza->setVisible(wordSearch);
  Panel1->setVisible(wordSearch);
  Pesquisar1->setEnabled(wordSearch);
  // FormShow runs later, inside exec, and reads Tag to choose between the search box and the grid
  // for focus.
  Tag = wordSearch ? 1 : 0;
  if (wordSearch) {
    ComboBox1->clear();
    for (const auto& name : Query.fieldNames()) ComboBox1->addItem(QString::fromStdString(name));
    // An out-of-range default such as 0 selects nothing (index -1) rather than being clamped. For
    // example, DefaultField 2 over 5 columns selects index 1.
    ComboBox1->setCurrentIndex(
        DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1);
    // Scans from the end and removes at most one entry, matched case-insensitively by
    // upper-casing, so ROWID cannot be chosen as the search column.
    for (int i = ComboBox1->count(); i-- > 0;) {
      if (ComboBox1->itemText(i).toUpper() == "ROWID") {
        ComboBox1->removeItem(i);
        break;
      }
    }
    // Same 1-based rule as DefaultField, applied to the operator list.
    ComboBox2->setCurrentIndex(
        DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1 : -1);
  }

  Value result;
  // An accept with the query closed yields Null; otherwise Query.field reads the record the search
  // or the grid left current.
  if (exec() == QDialog::Accepted && Query.active()) {
    // ResultField is checked only after an accept, so a cancelled call never fails on it.
    if (ResultField < 1 || ResultField > Query.fieldCount())
      throw Error("Result column " + std::to_string(ResultField) + " out of range");
    result = Query.field(ResultField - 1);
  }
  Query.close();
  DBGrid1->refresh();
  return result;
}

// A click from code runs the button's handler directly, enabled or not; a
// silent abort in it also ends the handler that clicked.
void TF_PesquisaGlobal5::Pesquisar1Click() { B_LocalizaClick(); }

void TF_PesquisaGlobal5::B_LocalizaClick() {
  HourglassCursor hourglass;
  const CaseMode mode = caseModeOf(RadioMaiuscula, RadioMinuscula);
  // Only the condition part of the query's SQL changes, so the caller's derived table and sort
  // survive every search.
  setSearchCondition(Query.sql(),
                     searchCondition(mode, text(ComboBox1->currentText()),
                                     text(ComboBox2->currentText()), text(Word_Search->text())));
  reopenQueryGrid();
  // No match leaves an empty grid and the dialog open for another try.
  if (Query.isEmpty()) return;
  Query.first();
  // Stepping past the first row and testing eof tells one row from several without counting them.
  Query.next();
  if (Query.eof()) {
    // Exactly one row: it is the answer.
    Query.first();
    DBGrid1->setCurrentRow(0);
    // Accepts with the query on the only row, so Open returns that row's column.
    B_OKClick();
    return;
  }
  Query.first();
  DBGrid1->setCurrentRow(0);
  // With several rows, the first is made current and the abort ends the search with no message,
  // leaving the choice to the user.
  throw SilentAbort();
}

void TF_PesquisaGlobal5::QueryAfterOpen() { DBGrid1->setFieldVisible("ROWID", false); }

void TF_PesquisaGlobal5::FormShow() {
  // The caller's columns have no widths of their own; the grid's width and
  // first screen are known only now.
  fitGridColumns(*DBGrid1);
  // Tag is 1 only in word-search style, as set by Open.
  if (Tag == 1) {
    Word_Search->setFocus();
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

// The search box has its own Enter.
bool TF_PesquisaGlobal5::searchBarHasFocus() const {
  return QApplication::focusWidget() == Word_Search;
}

}  // namespace etq
