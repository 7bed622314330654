#include "export_window/DateEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QScopeGuard>

#include "app/Messages.h"
#include "base/DateTime.h"

namespace etq {
namespace {

// Focus moves that only switch windows or open a menu (the warning itself
// takes the focus this way): the field is not being left.
bool isWindowSwitch(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

// Eats the mouse press that is on its way to the widget the user clicked,
// so that a refused departure does not also act there (tick a box, open a
// list). Gone once control is back in the event loop.
class PendingPressEater : public QObject {
 public:
  explicit PendingPressEater(QWidget* keeper) : QObject(keeper), m_keeper(keeper) {
    qApp->installEventFilter(this);
    deleteLater();
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    return press && target != m_keeper && qobject_cast<QWidget*>(target);
  }

 private:
  QWidget* m_keeper;
};

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask("99/99/9999;_");
  setMaximumWidth(96);
}

double DateEdit::date() const {
  static const QRegularExpression shape(R"(^(\d\d)/(\d\d)/(\d\d\d\d)$)");
  const auto m = shape.match(text());
  if (!m.hasMatch()) return 0;
  const int day = m.captured(1).toInt(), month = m.captured(2).toInt(),
            year = m.captured(3).toInt();
  if (year < 1 || !isValidDate(year, month, day)) return 0;
  return toDayCount({year, month, day, 0, 0, 0});
}

void DateEdit::setDate(double dayCount) {
  if (dayCount <= 0) {
    clear();
    return;
  }
  const CivilTime t = toCivil(dayCount);
  setText(QString("%1/%2/%3")
              .arg(t.day, 2, 10, QChar('0'))
              .arg(t.month, 2, 10, QChar('0'))
              .arg(t.year, 4, 10, QChar('0')));
}

bool DateEdit::isEmptyDate() const { return date() <= 0; }

bool DateEdit::holdsImpossibleDate() const {
  static const QRegularExpression digit(R"(\d)");
  return text().contains(digit) && date() <= 0;
}

QString DateEdit::impossibleDateMessage() const {
  return QString::fromUtf8("ATENÇÃO! %1 não é uma data válida. Por favor verifique.")
      .arg(displayText());
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (m_refusing || isWindowSwitch(event->reason()) || isReadOnly() || !isVisible() ||
      !isEnabled() || !holdsImpossibleDate())
    return;
  refuseToBeLeft(event->reason());
}

// The focus comes back before the widget it was heading for enters, and
// stays through the warning.
void DateEdit::refuseToBeLeft(Qt::FocusReason reason) {
  m_refusing = true;
  const auto done = qScopeGuard([this] { m_refusing = false; });
  setFocus(Qt::OtherFocusReason);
  showMessage(impossibleDateMessage(), MessageKind::Warning, this);
  if (reason == Qt::MouseFocusReason) new PendingPressEater(this);
  selectAll();
}

}  // namespace etq
