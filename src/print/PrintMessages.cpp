#include "print/PrintMessages.h"

#include <QAbstractButton>
#include <QApplication>

#include "print/PrintFormLanguage.h"

namespace etq {
namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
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

const char* titleItem(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return "Msg.Warning";
    case MessageKind::Information:
      return "Msg.Information";
    case MessageKind::Confirmation:
      return "Msg.Confirmation";
    case MessageKind::Error:
      return "Msg.Error";
  }
  return "Msg.Information";
}

void translateButtons(QMessageBox& box, const PrintFormLanguage& language) {
  const struct {
    QMessageBox::StandardButton button;
    const char* item;
  } captions[] = {{QMessageBox::Yes, "Msg.Yes"},
                  {QMessageBox::No, "Msg.No"},
                  {QMessageBox::Ok, "Msg.OK"},
                  {QMessageBox::Cancel, "Msg.Cancel"}};
  for (const auto& c : captions)
    if (QAbstractButton* b = box.button(c.button)) b->setText(language.text(c.item));
}

}  // namespace

QMessageBox::StandardButton printMessage(const PrintFormLanguage& language, const QString& text,
                                         MessageKind kind, QMessageBox::StandardButtons buttons,
                                         const QString& title, const QString& detail,
                                         QWidget* parent) {
  // The messages are written with CR LF; a label breaks lines at LF.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(iconOf(kind), title.isEmpty() ? language.text(titleItem(kind)) : title, shown,
                  buttons, parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  if (!detail.isEmpty()) box.setDetailedText(detail);
  translateButtons(box, language);
  // A message raised while the hourglass shows must be answerable.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = box.exec();
  QApplication::restoreOverrideCursor();
  return static_cast<QMessageBox::StandardButton>(result);
}

}  // namespace etq
