/*
 * Builds the widgets shared by the search dialogs: named radio buttons, menu actions with
 * shortcuts local to their widget, a group of three case buttons, and a column search bar. The
 * search bar holds two combo boxes, a text box and the case buttons in one row, and it is added to
 * the dialog's existing layout. caseModeOf reads the chosen case back from the buttons.
 * GridRefresh refreshes its grid when it is destroyed, so the refresh runs at the end of the scope
 * that holds it, even when that scope is left by an exception.
 */
#include "search/DialogHelpers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "forms/DataGrid.h"

namespace etq {

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  r->setToolTip(hint);
  return r;
}

QAction* addMenuKey(QMenu* menu, const char* name, const QString& caption, int key) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  a->setShortcut(key);
  // With WidgetShortcut, the key fires only while the widget the action belongs to has focus, not
  // from anywhere in the window.
  a->setShortcutContext(Qt::WidgetShortcut);
  return a;
}

CaseButtons addCaseButtons(QWidget* parent, QBoxLayout* layout) {
  const CaseButtons buttons{makeRadio(parent, "RadioMaiuscula", QString::fromUtf8("&Maiúsculas")),
                            makeRadio(parent, "RadioMinuscula", QString::fromUtf8("Mi&núsculas")),
                            makeRadio(parent, "RadioIdentico", QString::fromUtf8("&Idêntico"))};
  // Upper case starts checked, so a fresh bar reads as CaseMode::Upper.
  buttons.upper->setChecked(true);
  for (QRadioButton* r : {buttons.upper, buttons.lower, buttons.identical}) layout->addWidget(r);
  return buttons;
}

ColumnSearchBar addColumnSearchBar(QWidget* dialog, const QStringList& operatorCaptions) {
  auto* panel = new QWidget(dialog);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 4, 6, 4);
  auto* columns = new QComboBox(panel);
  columns->setObjectName("ComboBox1");
  columns->setMinimumWidth(140);
  auto* operators = new QComboBox(panel);
  operators->setObjectName("ComboBox2");
  operators->addItems(operatorCaptions);
  auto* box = new QLineEdit(panel);
  box->setObjectName("Word_Search");
  auto* stacked = new QVBoxLayout;
  stacked->setSpacing(0);
  const CaseButtons cases = addCaseButtons(panel, stacked);
  row->addWidget(columns);
  row->addWidget(operators);
  row->addWidget(box, 1);
  row->addLayout(stacked);
  // This requires the dialog to have a layout already; the panel is added after whatever that
  // layout holds.
  dialog->layout()->addWidget(panel);
  return {panel, row, columns, operators, box, cases};
}

CaseMode caseModeOf(const QRadioButton* upper, const QRadioButton* lower) {
  // Upper wins over lower; Identical is returned only when neither of the two is checked.
  return upper->isChecked()   ? CaseMode::Upper
         : lower->isChecked() ? CaseMode::Lower
                              : CaseMode::Identical;
}

GridRefresh::~GridRefresh() { m_grid.refresh(); }

}  // namespace etq
