#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace etq::test {

// The access keys (Alt+letter) that two controls of `window` share: what
// the user can see of it (buttons, labels with a buddy, group boxes), and
// each menu of the window on its own. One line per clash, naming the key
// and the controls; empty when every key is unique.
QStringList accessKeyClashes(QWidget& window);

}  // namespace etq::test
