#pragma once

#include <QChar>
#include <exception>
#include <memory>
#include <utility>

#include "app/ModuleApplication.h"
#include "forms/GlobalForm5.h"

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace etq {

// The base of the module's single-record windows: "&Sair" (B_Sair) closes
// the window, Escape anywhere in it runs B_Sair's click (Sair1), and Enter
// moves to the next field. Closing ends a modal session with
// QDialog::Rejected.
//
// Key preview: every character typed in the window passes FormKeyPress
// before the focused control sees it. Handlers run guarded, so failures go
// to the application object and never reach Qt's event loop.
//
// Life cycle, as in the original: make windows with createForm(), which
// runs FormCreate once the whole window is built; FormShow runs every time
// the window is about to show. A derived window overriding a handler calls
// the base one first. A base destructor cannot reach an override, so a
// window that handles destruction calls its own FormDestroy from its
// destructor.
class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT

 public:
  explicit TF_Single_Form5(QWidget* parent = nullptr);

  QToolButton* B_Sair;
  QMenu* PopupMenu3;
  QAction* Sair1;

  // Lets the events already waiting in the queue be processed, once.
  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormDestroy();
  // `Key` is the typed character; setting it to QChar() swallows it,
  // another character is typed instead.
  virtual void FormKeyPress(QChar& Key);
  // B_Sair's click handler: closes the window. A derived window either
  // overrides it or connects B_Sair to a handler of its own.
  virtual void B_SairClick();
  // Clicks B_Sair, running whatever handler it has.
  void Sair1Click();

  // The show step runs before the window appears; when it fails (the
  // failure goes to the application object first) the window stays hidden,
  // a modal session ends at once with QDialog::Rejected, and this holds the
  // failure until the next show.
  std::exception_ptr openingFailure() const { return m_openingFailure; }
  void setVisible(bool visible) override;
  int exec() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool previewKey(QWidget* target, QKeyEvent* event);
  bool runShowStep();

  bool m_replacingKey = false;
  bool m_showStepDone = false;  // exec() ran it, the show that follows must not
  std::exception_ptr m_openingFailure;
};

// Makes a window and runs its create handler, as creating a form did in
// the original: a failing FormCreate goes to the application object and
// the window is still returned. With a parent, release() the pointer to
// the parent.
template <typename Form, typename... Args>
std::unique_ptr<Form> createForm(Args&&... args) {
  auto form = std::make_unique<Form>(std::forward<Args>(args)...);
  guardEventHandler([&form] { form->FormCreate(); });
  return form;
}

}  // namespace etq
