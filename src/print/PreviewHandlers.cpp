/*
 * Runs the preview window's events. The widgets' signals are wired to the handlers through
 * connectGuarded. Each program-started showing resets the window and focuses the page box, whose
 * entry generates the report once per showing. After that, the page box and the viewer's page
 * follow each other. Keys that reach the page box are filtered: navigation keys scroll or turn the
 * viewer's pages instead of editing the box, and Ctrl with P, G or Z is kept from the box so it
 * acts as a shortcut.
 */
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "forms/NumEdit.h"
#include "forms/SpeedButton.h"
#include "print/PageNumber.h"
#include "print/Preview.h"
#include "print/ReportOutput.h"
#include "print/ZoomItems.h"
#include "report_viewer/ReportViewer.h"

namespace etq {

namespace {

// True only for Ctrl alone, with the keypad flag ignored, together with P, G or Z; Ctrl+Shift+Z,
// for instance, is false and stays with the box.
bool isMenuShortcut(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  return mods == Qt::ControlModifier &&
         (key->key() == Qt::Key_P || key->key() == Qt::Key_G || key->key() == Qt::Key_Z);
}

// The keys of the page box that move over the report; the others edit it.
bool isNavigationKey(int key) {
  // This list must match the cases NumEdit1KeyDown handles, because eventFilter consumes every key
  // listed here even when NumEdit1KeyDown returns false.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Moves by whole single steps, and QScrollBar::setValue clamps to the range: with step 20 at value
// 50, ten steps up ask for -150 and stop at the minimum.
void scrollBy(QScrollBar* bar, int increments) {
  bar->setValue(bar->value() + increments * bar->singleStep());
}

}  // namespace

void TF_Preview::connectHandlers() {
  connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(); });
  connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(); });
  connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connectGuarded(ppViewer1, &ReportViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
  connectGuarded(ppViewer1, &ReportViewer::statusChanged, this,
                 [this] { ppViewer1StatusChange(); });
  // This signal carries the exception itself, so it skips the guard and hands the failure straight
  // to the application's handler.
  connect(ppViewer1, &ReportViewer::generationFailed, this,
          [](std::exception_ptr error) { ModuleApplication::instance().handleException(error); });
  // activated fires only on a user's choice, so the setCurrentIndex in FormShow resets the list
  // without applying a zoom.
  connectGuarded(AdrockComboBox1, &QComboBox::activated, this, [this] { AdrockComboBox1Change(); });
  connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
  connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
  connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
  connectGuarded(Irparapgina1, &QAction::triggered, this, [this] { Irparapgina1Click(); });
  connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(); });
  connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
}

void TF_Preview::showEvent(QShowEvent* event) {
  TF_Global_Form5::showEvent(event);
  // Showings by the window system, such as a restore, are skipped, so the reset and the focus move
  // happen only when the program shows the window.
  if (event->spontaneous()) return;
  guardEventHandler([this] { FormShow(); });
  NumEdit1->setFocus(Qt::TabFocusReason);
}

// Clearing the flag lets the page box's next entry generate the report again for this showing.
void TF_Preview::FormShow() {
  Executed = false;
  AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter() {
  if (Executed) return;
  // Set first: a failing generation is reported once, not on every focus.
  Executed = true;
  ppViewer1->generate();
}

void TF_Preview::NumEdit1Exit() { goToBoxPage(); }

// The viewer is moved only with a number that converted; a failed conversion puts the viewer's
// page back in the box and rethrows, so the guard reports it.
void TF_Preview::goToBoxPage() {
  int page = 0;
  try {
    page = pageNumberFromValue(NumEdit1->Value());
  } catch (...) {
    ppViewer1PageChange();  // the box shows the page on screen again
    throw;
  }
  ppViewer1->gotoPage(page);
}

// The page is read before the key acts, so PageUp and PageDown can tell whether priorPage or
// nextPage really moved.
bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  QScrollBar* vertical = ppViewer1->verticalScrollBar();
  QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
  // Only plain Ctrl counts: Ctrl+Shift+Home scrolls to the top instead of jumping to the first
  // page.
  const bool ctrlAlone = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
  const int page = ppViewer1->absolutePageNo();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      goToBoxPage();
      return true;
    case Qt::Key_Up:
      scrollBy(vertical, -1);
      return true;
    case Qt::Key_Down:
      scrollBy(vertical, 1);
      return true;
    case Qt::Key_Left:
      scrollBy(horizontal, -1);
      return true;
    case Qt::Key_Right:
      scrollBy(horizontal, 1);
      return true;
    case Qt::Key_PageUp:
      // Scrolls ten steps while the page is not at its top; only at the top does it turn back,
      // showing the bottom of the earlier page so reading continues upward.
      if (vertical->value() > vertical->minimum()) {
        scrollBy(vertical, -10);
      } else {
        ppViewer1->priorPage();
        // On the first page there is no page before: stay at its top.
        if (ppViewer1->absolutePageNo() != page) vertical->setValue(vertical->maximum());
      }
      return true;
    case Qt::Key_PageDown:
      // Mirrors PageUp: at the bottom it turns to the next page and shows that page's top; on the
      // last page nothing moves.
      if (vertical->value() < vertical->maximum()) {
        scrollBy(vertical, 10);
      } else {
        ppViewer1->nextPage();
        if (ppViewer1->absolutePageNo() != page) vertical->setValue(vertical->minimum());
      }
      return true;
    case Qt::Key_Home:
      if (ctrlAlone)
        ppViewer1->firstPage();
      else
        vertical->setValue(vertical->minimum());
      return true;
    case Qt::Key_End:
      if (ctrlAlone)
        ppViewer1->lastPage();
      else
        vertical->setValue(vertical->maximum());
      return true;
    default:
      return false;
  }
}

void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::ppViewer1PageChange() {
  // A page number of 0 or less leaves the box as it is.
  if (ppViewer1->absolutePageNo() > 0) NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->status()); }

void TF_Preview::AdrockComboBox1Change() {
  applyZoomItem(*ppViewer1, AdrockComboBox1->currentText());
  // Focus goes back to the page box so the navigation keys work at once after a zoom choice.
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick() {
  tellingFileFailures(this, [this] { ppViewer1->print(); });
}
void TF_Preview::B_SairClick() { close(); }
// The menu items click the toolbar buttons, so both take the same guarded path.
void TF_Preview::Imprime1Click() { clickButton(*B_Imprime); }
void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click() { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click() { clickButton(*B_Sair); }

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
  // Both kinds are checked: ShortcutOverride decides whether a shortcut beats the box, and
  // KeyPress carries the navigation keys.
  const bool keyEvent =
      event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (watched == NumEdit1 && keyEvent) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The page box would take Ctrl+Z for undo: the menu's keys win.
    if (event->type() == QEvent::ShortcutOverride && isMenuShortcut(key)) {
      // The override is left unaccepted, so Qt treats the key as a shortcut rather than giving it
      // to the box.
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && isNavigationKey(key->key())) {
      // The key is consumed even when the handler throws; the guard passes the failure to the
      // exception handler.
      guardEventHandler([&] { NumEdit1KeyDown(key->key(), key->modifiers()); });
      return true;
    }
  }
  return TF_Global_Form5::eventFilter(watched, event);
}

// Escape goes through B_Sair.
void TF_Preview::keyPressEvent(QKeyEvent* event) {
  // Keys that exitOnEscape does not take go on to the base form.
  if (!exitOnEscape(event, [this] { Sair1Click(); })) TF_Global_Form5::keyPressEvent(event);
}

}  // namespace etq
