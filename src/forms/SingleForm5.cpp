#include "forms/SingleForm5.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <utility>

#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"

namespace etq {

namespace {

constexpr QChar kEnter = u'\r';

// The character a key press types, as the original's key press event saw
// it: none for keys without text and for Alt or Meta combinations; Enter is
// character 13 unless Ctrl is held.
QChar typedChar(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return QChar();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    return event->modifiers() & Qt::ControlModifier ? QChar() : kEnter;
  const QString text = event->text();
  return text.isEmpty() ? QChar() : text.front();
}

int keyCodeOf(QChar c) {
  if (c == kEnter) return Qt::Key_Return;
  return c.toUpper().unicode();
}

}  // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent),
      B_Sair(makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                             QStringLiteral("Fechar a tela"))),
      PopupMenu3(new QMenu(this)),
      Sair1(new QAction(QStringLiteral("&Sair"), this)) {
  setSizeableBorder(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);

  ToolBar1->insertWidget(0, B_Sair);

  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  Sair1->setObjectName(QStringLiteral("Sair1"));
  Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
  Sair1->setShortcutContext(Qt::WindowShortcut);
  PopupMenu3->addAction(Sair1);
  addAction(Sair1);  // the shortcut works while the menu is closed
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, PopupMenu3,
          [this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); });

  connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
  connectGuarded(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });

  qApp->installEventFilter(this);
}

void TF_Single_Form5::FormCreate() { QCoreApplication::processEvents(); }

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::FormDestroy() {}

void TF_Single_Form5::FormKeyPress(QChar& Key) {
  if (Key == kEnter) moveOnEnter(Key);
}

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::Sair1Click() { clickButton(*B_Sair); }

bool TF_Single_Form5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !m_replacingKey && watched->isWidgetType()) {
    auto* target = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    // Only the first delivery counts: a key that a control ignores comes
    // by again on its way up to the window.
    const bool firstDelivery = target == focus || (!focus && target == this);
    if (firstDelivery && target->window() == this)
      return previewKey(target, static_cast<QKeyEvent*>(event));
  }
  return TF_Global_Form5::eventFilter(watched, event);
}

bool TF_Single_Form5::previewKey(QWidget* target, QKeyEvent* event) {
  const QChar typed = typedChar(event);
  if (typed.isNull()) return false;
  QChar key = typed;
  guardEventHandler([&] { FormKeyPress(key); });
  if (key == typed) return false;
  if (!key.isNull()) {
    QKeyEvent replaced(QEvent::KeyPress, keyCodeOf(key), event->modifiers(), QString(key),
                       event->isAutoRepeat());
    m_replacingKey = true;
    const auto done = qScopeGuard([this] { m_replacingKey = false; });
    QCoreApplication::sendEvent(target, &replaced);
  }
  return true;
}

// A window whose show step failed would open without what it shows (a
// company list that could not be read, say), so it does not open at all.
void TF_Single_Form5::setVisible(bool visible) {
  if (visible && !isVisible() && !std::exchange(m_showStepDone, false) && !runShowStep()) return;
  TF_Global_Form5::setVisible(visible);
}

// The modal session would wait for a window that never shows.
int TF_Single_Form5::exec() {
  if (!runShowStep()) return QDialog::Rejected;
  m_showStepDone = true;
  return TF_Global_Form5::exec();
}

bool TF_Single_Form5::runShowStep() {
  m_openingFailure = nullptr;
  try {
    FormShow();
  } catch (...) {
    m_openingFailure = std::current_exception();
    ModuleApplication::instance().handleException(m_openingFailure,
                                                  ModuleApplication::Unhandled::LogAndShow);
  }
  return !m_openingFailure;
}

// Escape goes through B_Sair, whose handler a derived window may have
// replaced.
void TF_Single_Form5::keyPressEvent(QKeyEvent* event) {
  if (!exitOnEscape(event, [this] { Sair1Click(); })) TF_Global_Form5::keyPressEvent(event);
}

}  // namespace etq
