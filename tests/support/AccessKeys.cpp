#include "AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>

namespace etq::test {
namespace {

// Key -> the names of the controls that carry it.
using KeyOwners = QMap<QString, QStringList>;

void note(KeyOwners& owners, const QString& text, const QString& owner) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  if (!key.isEmpty()) owners[key.toString()].append(owner);
}

QString nameOf(const QObject& o, const QString& text) {
  return (o.objectName().isEmpty() ? QString::fromLatin1(o.metaObject()->className())
                                   : o.objectName()) +
         " \"" + text + "\"";
}

void report(const KeyOwners& owners, const QString& where, QStringList& clashes) {
  for (auto it = owners.begin(); it != owners.end(); ++it)
    if (it.value().size() > 1)
      clashes.append(where + ": " + it.key() + " is " + it.value().join(" and "));
}

}  // namespace

QStringList accessKeyClashes(QWidget& window) {
  KeyOwners owners;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) note(owners, b->text(), nameOf(*b, b->text()));
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
      note(owners, l->text(), nameOf(*l, l->text()));
    if (auto* g = qobject_cast<QGroupBox*>(w)) note(owners, g->title(), nameOf(*g, g->title()));
  }
  QStringList clashes;
  const QString where = window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
  report(owners, where, clashes);
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    KeyOwners items;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) note(items, a->text(), nameOf(*a, a->text()));
    report(items, where + "/" + menu->objectName(), clashes);
  }
  return clashes;
}

}  // namespace etq::test
