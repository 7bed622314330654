#include "forms/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace etq {
namespace {

class ListKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || qobject_cast<QMenu*>(popup)) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // An accepted override is delivered as a key press, not as a shortcut.
    event->accept();
    return true;
  }
};

}  // namespace

void letListsTakeTheirKeys(QObject* window) {
  if (!qApp) return;
  // Each open window brings one; a key is taken by the first that sees it.
  qApp->installEventFilter(new ListKeys(window));
}

}  // namespace etq
