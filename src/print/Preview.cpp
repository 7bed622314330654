/*
 * Builds the report preview dialog and runs it over one report. The constructor creates every
 * control as a member. The build steps then place them: buttons and the paging and zoom groups on
 * the toolbar, the viewer and a status strip in the dock layout, and a context menu whose actions
 * also carry shortcuts. Execute lends the report to the viewer only while the dialog is open.
 */
#include "print/Preview.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

#include "forms/NumEdit.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "print/PageGlyphs.h"
#include "print/ZoomItems.h"
#include "report_viewer/ReportViewer.h"

namespace etq {

namespace {

// A fixed-size, auto-raised button with a drawn glyph. NoFocus keeps a click from pulling keyboard
// focus away from the widget that holds it.
QToolButton* pageButton(QWidget* parent, const char* name, PageGlyph glyph, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(pageGlyph(glyph));
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(23, 22);
  return button;
}

// A captioned group of toolbar controls: a sunken frame, the caption on
// its left, the controls in a row.
QFrame* toolGroup(QWidget* parent, const char* name, const QString& caption,
                  const QList<QWidget*>& controls) {
  // The group owns its layout and caption. The controls become its children when they are added to
  // the row.
  auto* group = new QFrame(parent);
  group->setObjectName(QString::fromLatin1(name));
  group->setFrameShape(QFrame::StyledPanel);
  group->setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(4, 1, 2, 1);
  row->setSpacing(1);
  auto* title = new QLabel(caption, group);
  title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
  row->addWidget(title);
  row->addSpacing(3);
  for (QWidget* control : controls) row->addWidget(control);
  group->setFixedHeight(28);
  return group;
}

// Parented to the window, so the action lives as long as the form. The WindowShortcut context
// makes its key act anywhere in this window.
QAction* menuItem(QWidget* window, const char* name, const QString& caption, QKeySequence key) {
  auto* action = new QAction(caption, window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);  // the shortcut works while the menu is closed
  return action;
}

}  // namespace

// The controls are only created and parented here. buildToolBar, buildViewer and buildMenu place
// them, and connectHandlers runs last, so every widget it wires already exists.
TF_Preview::TF_Preview(QWidget* parent)
    : TF_Global_Form5(parent),
      ppViewer1(new ReportViewer(this)),
      B_Sair(makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                             QStringLiteral("Fechar a janela"))),
      B_Imprime(makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir o relatório"))),
      ToolButton1(makeToolDivider(ToolBar1, QStringLiteral("ToolButton1"), 8)),
      SpeedButton3(pageButton(ToolBar1, "SpeedButton3", PageGlyph::First,
                              QStringLiteral("Primeira página"))),
      SpeedButton4(pageButton(ToolBar1, "SpeedButton4", PageGlyph::Previous,
                              QStringLiteral("Página anterior"))),
      NumEdit1(new TNumEdit(ToolBar1)),
      SpeedButton5(
          pageButton(ToolBar1, "SpeedButton5", PageGlyph::Next, QStringLiteral("Próxima página"))),
      SpeedButton6(
          pageButton(ToolBar1, "SpeedButton6", PageGlyph::Last, QStringLiteral("Última página"))),
      AdrockComboBox1(new QComboBox(ToolBar1)),
      L_Status(new QLabel(QStringLiteral("..."), this)),
      PopupMenu1(new QMenu(this)),
      Imprime1(menuItem(this, "Imprime1", QStringLiteral("Imprime"),
                        QKeySequence(Qt::CTRL | Qt::Key_P))),
      Irparapgina1(menuItem(this, "Irparapgina1", QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G))),
      Zoom1(menuItem(this, "Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z))),
      Sair1(menuItem(this, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape))) {
  setObjectName(QStringLiteral("F_Preview"));
  setWindowTitle(QStringLiteral("Visualização"));
  setSizeableBorder(true);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  // A dialog frame that still offers minimise and maximise, which Execute relies on to open the
  // window maximised.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  buildToolBar();
  buildViewer();
  buildMenu();
  connectHandlers();
  resize(800, 600);
}

TF_Preview::~TF_Preview() {
  // Children go after this object; their signals must not reach it then.
  NumEdit1->disconnect(this);
  ppViewer1->disconnect(this);
  // The page box sends its events through this object's filter, so the filter is removed before
  // this object goes.
  NumEdit1->removeEventFilter(this);
}

void TF_Preview::buildToolBar() {
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  // Whole page numbers only, starting at page 1.
  NumEdit1->setDecimals(0);
  NumEdit1->setShowSeparator(true);
  NumEdit1->setAlignment(TNumEdit::taCenter);
  QFont bold = NumEdit1->font();
  bold.setBold(true);
  NumEdit1->setFont(bold);
  NumEdit1->setValue(1);
  NumEdit1->setFixedSize(56, 22);
  NumEdit1->installEventFilter(this);

  AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
  AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
  AdrockComboBox1->addItems(zoomItems());
  AdrockComboBox1->setFixedHeight(22);
  AdrockComboBox1->setMinimumContentsLength(16);

  // Order in the group: first, previous, page box, next, last.
  QFrame* paging = toolGroup(ToolBar1, "GB_Paginacao", QStringLiteral("Paginação"),
                             {SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6});
  QFrame* zoom = toolGroup(ToolBar1, "GB_Zoom", QStringLiteral("Zoom"), {AdrockComboBox1});
  // Left to right on the toolbar: exit, print, divider, paging group, zoom group.
  for (QWidget* item : {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Imprime),
                        ToolButton1, static_cast<QWidget*>(paging), static_cast<QWidget*>(zoom)})
    ToolBar1->addWidget(item);
  // The page box comes first in the tab order, so it takes the focus when
  // the window shows.
  setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildViewer() {
  ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
  QPalette colours = ppViewer1->palette();
  // The viewer takes the window's Base and Dark colours and keeps the rest of its own palette.
  colours.setColor(QPalette::Base, palette().color(QPalette::Base));
  colours.setColor(QPalette::Dark, palette().color(QPalette::Dark));
  ppViewer1->setPalette(colours);
  // Stretch 1 gives the viewer all the spare height. The status strip added after it keeps its
  // natural height at the bottom.
  dockLayout()->addWidget(ppViewer1, 1);

  auto* strip = new QFrame(this);
  strip->setObjectName(QStringLiteral("Panel_Status"));
  strip->setFrameShape(QFrame::StyledPanel);
  strip->setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(6, 2, 6, 2);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  QFont bold = L_Status->font();
  bold.setBold(true);
  L_Status->setFont(bold);
  row->addWidget(L_Status, 1);
  dockLayout()->addWidget(strip);
}

void TF_Preview::buildMenu() {
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addActions({Imprime1, Irparapgina1, Zoom1, Sair1});
  // With CustomContextMenu a right click emits customContextMenuRequested with a point in widget
  // coordinates. The lambda maps that point to the screen before it pops up the menu.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, PopupMenu1,
          [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
}

// exec blocks until the dialog closes. The guard then hands the viewer null, on a normal return or
// an exception, so the viewer does not keep the caller's report past this call.
void TF_Preview::Execute(Report& report) {
  ppViewer1->setReport(&report);
  const auto detach = qScopeGuard([this] { ppViewer1->setReport(nullptr); });
  // Adds maximised while keeping the other window state flags.
  setWindowState(windowState() | Qt::WindowMaximized);
  exec();
}

}  // namespace etq
