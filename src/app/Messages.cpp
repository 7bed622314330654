#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>

#include "base/Errors.h"

namespace etq {
namespace {

int run(const QString& text, MessageKind kind, QMessageBox::StandardButtons buttons,
        QWidget* parent, QMessageBox::StandardButton preselected = QMessageBox::NoButton) {
  QMessageBox box(messageIcon(kind), QApplication::applicationDisplayName(), text, buttons, parent);
  box.setObjectName("MessageBox");
  if (preselected != QMessageBox::NoButton) box.setDefaultButton(preselected);
  return execAnswerable(box);
}

}  // namespace

QMessageBox::Icon messageIcon(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
    case MessageKind::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

int execAnswerable(QMessageBox& box) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = box.exec();
  QApplication::restoreOverrideCursor();
  return result;
}

void showMessage(const QString& text, MessageKind kind, QWidget* parent) {
  run(text, kind, QMessageBox::Ok, parent);
}

bool confirm(const QString& text, QWidget* parent, ConfirmDefault preselected) {
  const auto first = preselected == ConfirmDefault::No ? QMessageBox::No : QMessageBox::Yes;
  return run(text, MessageKind::Confirmation, QMessageBox::Yes | QMessageBox::No, parent, first) ==
         QMessageBox::Yes;
}

void abortWith(const QString& text, MessageKind kind, QWidget* parent) {
  showMessage(text, kind, parent);
  throw SilentAbort();
}

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace etq
