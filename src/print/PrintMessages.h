#pragma once

#include <QMessageBox>
#include <QString>

#include "app/Messages.h"

namespace etq {

class PrintFormLanguage;

// A modal message box of the print form: the icon of `kind`, the buttons
// asked for with the captions of the form's language, and `title`, or,
// without one, the standard title of the kind in that language. A
// `detail` goes under "Show Details...". Returns the button pressed.
QMessageBox::StandardButton printMessage(const PrintFormLanguage& language, const QString& text,
                                         MessageKind kind, QMessageBox::StandardButtons buttons,
                                         const QString& title = QString(),
                                         const QString& detail = QString(),
                                         QWidget* parent = nullptr);

}  // namespace etq
