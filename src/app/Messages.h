#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace etq {

class FileError;

// The module's message boxes: modal, with the window's icon and buttons as
// the module's messages call for.
enum class MessageKind { Warning, Information, Confirmation, Error };

// The box's icon for a kind of message.
QMessageBox::Icon messageIcon(MessageKind kind);

// The module's title for a kind of message in a language (1 Portuguese,
// 2 Spanish, 3 English; others: Portuguese): "Aviso", "Informação",
// "Confirmação", "Erro".
QString messageTitle(MessageKind kind, int language);

// Runs a box modally with the normal cursor, so that a message raised
// while the hourglass shows can be answered; returns the button pressed.
// The box is at least as wide as its title needs in a title bar.
int execAnswerable(QMessageBox& box);

// A single OK button, titled for its kind in the session's language.
// Returns when the user closed the box.
void showMessage(const QString& text, MessageKind kind, QWidget* parent = nullptr);

// A warning that a file of the module could not be written (or read):
// which file, what could not be done and why, in the session's language.
void showFileFailure(const FileError& failure, QWidget* parent = nullptr);

// Runs `output`, which writes a file of the module or prints: a file that
// cannot be written is told to the user over `parent` (showFileFailure),
// and the command ends silently (SilentAbort).
void tellingFileFailures(QWidget* parent, const std::function<void()>& output);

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
