#include "app/Messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/FileFailureText.h"
#include "data/DataModule.h"

namespace etq {
namespace {

// Room beside a title for what a title bar also holds: the window's icon
// and its buttons.
constexpr int kTitleBarExtras = 120;

int run(const QString& text, MessageKind kind, QMessageBox::StandardButtons buttons,
        QWidget* parent, QMessageBox::StandardButton preselected = QMessageBox::NoButton) {
  QMessageBox box(messageIcon(kind), messageTitle(kind, moduleLanguage()), text, buttons, parent);
  box.setObjectName("MessageBox");
  if (preselected != QMessageBox::NoButton) box.setDefaultButton(preselected);
  return execAnswerable(box);
}

// A message box sizes itself to its text and barely to its title; a window
// manager draws the title in a bold font beside its buttons, and a short
// text would leave it cut. A spacer as wide as the title needs holds the
// box open.
void makeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid || box.windowTitle().isEmpty()) return;
  QFont font = box.font();
  font.setBold(true);
  const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
  grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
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

QString messageTitle(MessageKind kind, int language) {
  struct Titles {
    const char* portuguese;
    const char* spanish;
    const char* english;
  };
  const Titles t = [kind]() -> Titles {
    switch (kind) {
      case MessageKind::Warning:
        return {"Aviso", "Advertencia", "Warning"};
      case MessageKind::Information:
        return {"Informação", "Información", "Information"};
      case MessageKind::Confirmation:
        return {"Confirmação", "Confirmación", "Confirm"};
      case MessageKind::Error:
        return {"Erro", "Error", "Error"};
    }
    return {"Aviso", "Advertencia", "Warning"};
  }();
  return QString::fromUtf8(language == 2 ? t.spanish : language == 3 ? t.english : t.portuguese);
}

int execAnswerable(QMessageBox& box) {
  makeRoomForTitle(box);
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

void showFileFailure(const FileError& failure, QWidget* parent) {
  run(QString::fromStdString(fileFailureText(failure, moduleLanguage())), MessageKind::Warning,
      QMessageBox::Ok, parent);
}

void tellingFileFailures(QWidget* parent, const std::function<void()>& output) {
  try {
    output();
  } catch (const FileError& e) {
    showFileFailure(e, parent);
    throw SilentAbort();
  }
}

void abortWith(const QString& text, MessageKind kind, QWidget* parent) {
  showMessage(text, kind, parent);
  throw SilentAbort();
}

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace etq
