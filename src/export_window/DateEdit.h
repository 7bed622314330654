#pragma once

#include <QLineEdit>
#include <QString>

class QFocusEvent;

namespace etq {

// A date typed through the mask "99/99/9999" (day, month, year). Its
// value is the date as a day count, or 0 when the text is empty or not a
// valid date.
//
// The field refuses to be left holding a date that does not exist (31/02,
// month 13, a half-typed date): it says so in a warning and keeps the
// focus. Leaving it empty is fine; a read-only, hidden or disabled field,
// and a switch to another window, are not checked. UI thread only.
class DateEdit : public QLineEdit {
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  double date() const;
  void setDate(double dayCount);  // 0 empties it
  bool isEmptyDate() const;
  // Something was typed, and it is not a date.
  bool holdsImpossibleDate() const;
  // The warning for holdsImpossibleDate(), naming the text as shown.
  QString impossibleDateMessage() const;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refuseToBeLeft(Qt::FocusReason reason);

  bool m_refusing = false;
};

}  // namespace etq
