#include "forms/GlobalForm5.h"

#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/ModuleApplication.h"
#include "forms/Bevel.h"
#include "forms/DataGrid.h"
#include "forms/PopupKeys.h"
#include "forms/ToolBar.h"

namespace etq {

namespace {

bool isMultiLineText(const QWidget* w) {
  return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

constexpr int kToolBarPanelHeight = 37;
constexpr int kTopPanelHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;

QWidget* makeWhitePanel(QWidget* parent, const QString& name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  return panel;
}

}  // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent),
      Panel_ToolBar(makeWhitePanel(this, QStringLiteral("Panel_ToolBar"))),
      Bevel_Panel(new Bevel(Panel_ToolBar)),
      Panel_TopToolBar(makeWhitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"))),
      ToolBar1(new ToolBar(Panel_ToolBar)),
      Panel_Separator_1(makeWhitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"))),
      m_dock(new QVBoxLayout(this)) {
  letListsTakeTheirKeys(this);
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);

  Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  Panel_Separator_1->setFixedSize(1, 26);
  ToolBar1->addWidget(Panel_Separator_1);
  Bevel_Panel->raise();

  // The strip is docked by hand: its parts overlap as they did in the
  // original (toolbar and bevel share a row), which a box layout cannot do,
  // and the dock layout stays free for the derived window's panels.
  m_dock->setContentsMargins(0, kToolBarPanelHeight, 0, 0);
  m_dock->setSpacing(0);

  placeToolBarStrip();
  resize(398, 210);
  setSizeableBorder(false);
}

void TF_Global_Form5::setSizeableBorder(bool sizeable) {
  if (sizeable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void TF_Global_Form5::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeToolBarStrip();
}

void TF_Global_Form5::placeToolBarStrip() {
  const int width = this->width();
  Panel_ToolBar->setGeometry(0, 0, width, kToolBarPanelHeight);
  Panel_TopToolBar->setGeometry(0, 0, width, kTopPanelHeight);
  ToolBar1->setGeometry(0, kTopPanelHeight, width, kToolBarHeight);
  Bevel_Panel->setGeometry(0, kToolBarPanelHeight - kBevelHeight, width, kBevelHeight);
}

void TF_Global_Form5::moveOnEnter(QChar& Key) {
  QWidget* focused = focusWidget();
  if (auto* grid = qobject_cast<DataGrid*>(focused); grid && grid->enterSelectsNextColumn()) {
    grid->selectNextColumn();
    return;
  }
  if (isMultiLineText(focused)) return;
  Key = QChar();
  focusNextPrevChild(true);
}

bool TF_Global_Form5::exitOnEscape(const QKeyEvent* event, const std::function<void()>& exit) {
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
  guardEventHandler(exit);
  return true;
}

}  // namespace etq
