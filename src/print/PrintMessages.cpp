/*
 * Builds and shows the print form's modal message boxes. printMessage turns CR LF into LF and
 * takes the kind's icon and, without a title, the kind's title for the form's language index.
 * translateButtons then renames the standard buttons through the form's translation table before
 * execAnswerable runs the box and its answer is cast back to a standard button.
 */
#include "print/PrintMessages.h"

#include <QAbstractButton>
#include <QApplication>

#include "print/PrintFormLanguage.h"

namespace etq {
namespace {

// Only buttons the box has are renamed: box.button gives null for the others, so a box built with
// Ok alone leaves the Yes, No and Cancel captions unasked.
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
  QMessageBox box(messageIcon(kind),
                  title.isEmpty() ? messageTitle(kind, language.language()) : title, shown, buttons,
                  parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  if (!detail.isEmpty()) box.setDetailedText(detail);
  translateButtons(box, language);
  return static_cast<QMessageBox::StandardButton>(execAnswerable(box));
}

}  // namespace etq
