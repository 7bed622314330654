#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace etq {

// The module's message boxes: modal, with the window's icon and buttons as
// the module's messages call for.
enum class MessageKind { Warning, Information, Confirmation, Error };

// The box's icon for a kind of message.
QMessageBox::Icon messageIcon(MessageKind kind);

// Runs a box modally with the normal cursor, so that a message raised
// while the hourglass shows can be answered; returns the button pressed.
int execAnswerable(QMessageBox& box);

// A single OK button. Returns when the user closed the box.
void showMessage(const QString& text, MessageKind kind, QWidget* parent = nullptr);

// Which button Enter presses in a confirmation.
enum class ConfirmDefault { Yes, No };

// Yes and No; true only for Yes.
bool confirm(const QString& text, QWidget* parent = nullptr,
             ConfirmDefault preselected = ConfirmDefault::Yes);

// Shows the message, then ends the current command quietly (throws
// SilentAbort), as the module's checks do after their own message.
[[noreturn]] void abortWith(const QString& text, MessageKind kind = MessageKind::Warning,
                            QWidget* parent = nullptr);

// The hourglass while a command runs; the normal cursor comes back however
// the scope ends.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace etq
