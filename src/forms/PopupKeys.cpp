#include "forms/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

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

void letListsTakeTheirKeys() {
  // Owned by the application: a new QApplication gets a new filter.
  static QPointer<ListKeys> filter;
  if (filter || !qApp) return;
  filter = new ListKeys(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace etq
