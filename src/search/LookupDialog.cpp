#include "search/LookupDialog.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "forms/DataGrid.h"
#include "forms/PopupKeys.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "search/DialogHelpers.h"
#include "search/MenuKeys.h"
#include "text/TitleSort.h"

namespace etq {

TLookupDialog::TLookupDialog(const char* name, QWidget* parent) : QDialog(parent) {
  letListsTakeTheirKeys(this);
  setObjectName(name);
  setWindowTitle("Pesquisa ");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  ToolBar1 = new ToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  B_OK = makeSpeedButton(ToolBar1, "B_OK", "&OK", "");
  B_Cancela = makeSpeedButton(ToolBar1, "B_Cancela", "&Cancela", "");
  ToolBar1->addWidget(B_OK);
  ToolBar1->addWidget(B_Cancela);
  root->addWidget(ToolBar1);
  connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
  connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

void TLookupDialog::B_OKClick() { done(QDialog::Accepted); }
void TLookupDialog::B_CancelaClick() { done(QDialog::Rejected); }

void TLookupDialog::buildFormMenu(QWidget* owner, const QString& searchCaption) {
  PopupMenu1 = new QMenu(owner);
  PopupMenu1->setObjectName("PopupMenu1");
  Pesquisar1 = addMenuKey(PopupMenu1, "Pesquisar1", searchCaption, Qt::Key_F3);
  OK1 = addMenuKey(PopupMenu1, "OK1", "OK", Qt::Key_Return);
  Cancela1 = addMenuKey(PopupMenu1, "Cancela1", "Cancela", Qt::Key_Escape);
  // A scroll area reports where it was clicked in its viewport.
  auto* area = qobject_cast<QAbstractScrollArea*>(owner);
  QWidget* origin = area ? area->viewport() : owner;
  owner->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(owner, &QWidget::customContextMenuRequested, this,
          [this, origin](const QPoint& at) { PopupMenu1->popup(origin->mapToGlobal(at)); });
  connectGuarded(OK1, &QAction::triggered, this, [this] { OK1Click(); });
  connectGuarded(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });
  connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
}

void TLookupDialog::handleMenuKey(int key) {
  if (key == Qt::Key_Return)
    searchBarHasFocus() ? Localizar1Click() : OK1Click();
  else if (key == Qt::Key_Escape)
    Cancela1Click();
  else if (key == Qt::Key_F3 && Pesquisar1->isEnabled())
    Pesquisar1Click();
}

DataGrid* TLookupDialog::addQueryGrid() {
  auto* grid = new DataGrid(this);
  grid->setObjectName("DBGrid1");
  grid->setQuery(&Query);
  QFont titles = grid->horizontalHeader()->font();
  titles.setBold(true);
  grid->horizontalHeader()->setFont(titles);
  layout()->addWidget(grid);
  connectGuarded(grid, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
  connectGuarded(grid, &DataGrid::titleClicked, this,
                 [this](int column) { DBGrid1TitleClick(column); });
  m_queryGrid = grid;
  m_results = grid;
  return grid;
}

void TLookupDialog::reopenQueryGrid() {
  GridRefresh refresh(*m_queryGrid);
  Query.open();
}

void TLookupDialog::DBGrid1TitleClick(int column) {
  HourglassCursor hourglass;
  sortLinesByField(Query.sql(), m_queryGrid->fieldName(column).toStdString());
  reopenQueryGrid();
}

// A click from code runs the search directly, so a silent abort in it (a
// search that leaves several rows) ends the caller too, and the focus stays.
void TLookupDialog::Localizar1Click() {
  Pesquisar1Click();
  if (m_results) m_results->setFocus();
}

QToolButton* TLookupDialog::addLocalizaButton() {
  QToolButton* button =
      makeSpeedButton(ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  button->setEnabled(false);
  ToolBar1->addWidget(makeToolDivider(ToolBar1, "ToolButton1", 8));
  ToolBar1->addWidget(button);
  return button;
}

QAction* TLookupDialog::buildSearchMenu(QWidget* owner, const char* itemName,
                                        const QString& caption) {
  PopupMenu2 = new QMenu(owner);
  PopupMenu2->setObjectName("PopupMenu2");
  QAction* item = addMenuKey(PopupMenu2, itemName, caption, Qt::Key_Return);
  connectGuarded(item, &QAction::triggered, this, [this] { Localizar1Click(); });
  return item;
}

void TLookupDialog::wireSearchBox(QLineEdit* box, QToolButton* searchButton) {
  m_searchBox = box;
  m_searchButton = searchButton;
  connectGuarded(box, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
}

void TLookupDialog::Word_SearchChange() {
  if (m_searchBox && m_searchButton) m_searchButton->setEnabled(!m_searchBox->text().isEmpty());
}

void TLookupDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  qApp->installEventFilter(this);
  guardEventHandler([this] { FormShow(); });
}

void TLookupDialog::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

bool TLookupDialog::eventFilter(QObject* watched, QEvent* event) {
  bool consumed = false;
  const int key = menuKeyFor(this, watched, event, &consumed);
  if (consumed) return true;
  if (key) {
    guardEventHandler([this, key] { handleMenuKey(key); });
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched != this &&
      isAncestorOf(qobject_cast<QWidget*>(watched))) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    guardEventHandler([this, watched, k] { otherKey(watched, k); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace etq
