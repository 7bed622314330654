#pragma once

#include <QChar>
#include <QDialog>
#include <QVBoxLayout>
#include <functional>

class QKeyEvent;
class QResizeEvent;

namespace etq {

class Bevel;
class ToolBar;

// The root of the module's window tree: a dialog with the white toolbar
// strip across its top. Derived windows put their toolbar buttons in
// ToolBar1 and their panels in dockLayout() below the strip. Components
// are owned by the form and carry their names as object names.
class TF_Global_Form5 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Global_Form5(QWidget* parent = nullptr);

  // The form's top-to-bottom layout, starting below the toolbar strip and
  // empty in the base: derived windows add their panels to it.
  QVBoxLayout* dockLayout() const { return m_dock; }

  QWidget* Panel_ToolBar;
  Bevel* Bevel_Panel;
  QWidget* Panel_TopToolBar;
  ToolBar* ToolBar1;
  QWidget* Panel_Separator_1;

 protected:
  // A fixed border keeps the window at its size; a sizeable one lets the
  // user resize it.
  void setSizeableBorder(bool sizeable);
  // What Enter does in a form that sees keys first: the focused grid goes
  // to its next column, wrapping; multi-line text keeps the key; anywhere
  // else the key is swallowed (`Key` becomes null) and the focus moves on.
  void moveOnEnter(QChar& Key);
  // A plain Escape that no shortcut took: QDialog would reject on its own,
  // the module's windows leave through `exit` (their Sair1Click) instead,
  // run as a guarded event handler. False, and nothing run, for any other
  // key.
  static bool exitOnEscape(const QKeyEvent* event, const std::function<void()>& exit);
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeToolBarStrip();

  QVBoxLayout* m_dock;
};

}  // namespace etq
