#include "search/DialogHelpers.h"

#include <QAction>
#include <QBoxLayout>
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
  a->setShortcutContext(Qt::WidgetShortcut);
  return a;
}

CaseButtons addCaseButtons(QWidget* parent, QBoxLayout* layout) {
  const CaseButtons buttons{makeRadio(parent, "RadioMaiuscula", QString::fromUtf8("&Maiúsculas")),
                            makeRadio(parent, "RadioMinuscula", QString::fromUtf8("Mi&núsculas")),
                            makeRadio(parent, "RadioIdentico", QString::fromUtf8("&Idêntico"))};
  buttons.upper->setChecked(true);
  for (QRadioButton* r : {buttons.upper, buttons.lower, buttons.identical}) layout->addWidget(r);
  return buttons;
}

CaseMode caseModeOf(const QRadioButton* upper, const QRadioButton* lower) {
  return upper->isChecked()   ? CaseMode::Upper
         : lower->isChecked() ? CaseMode::Lower
                              : CaseMode::Identical;
}

GridRefresh::~GridRefresh() { m_grid.refresh(); }

}  // namespace etq
