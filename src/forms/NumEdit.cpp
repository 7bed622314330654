#include "forms/NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <utility>

#include "base/Errors.h"
#include "text/FormatFloat.h"
#include "text/FormatSettings.h"

namespace etq {

namespace {

constexpr int kEditMargin = 2;  // the gap QLineEdit keeps between frame and text
constexpr int kMaxDecimals = 255;

// Focus moves that only switch windows or open a menu: the field is not
// being left, so neither the range check nor the arrival runs.
bool isWindowSwitch(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

// Accepts or refuses each edit by a caller's rule.
class RuleValidator : public QValidator {
 public:
  RuleValidator(std::function<bool(const QString&)> accepts, QObject* parent)
      : QValidator(parent), m_accepts(std::move(accepts)) {}
  State validate(QString& input, int&) const override {
    return m_accepts(input) ? Acceptable : Invalid;
  }

 private:
  std::function<bool(const QString&)> m_accepts;
};

// Swallows the rest of a mouse click whose press tried to take the focus
// from a field that refused to let it go, so that the click does not act
// (a button would otherwise still fire). Only events for widgets are
// eaten; the window-level bookkeeping of the click runs as usual.
class ClickEater : public QObject {
 public:
  explicit ClickEater(QWidget* keeper) : QObject(keeper), m_keeper(keeper) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        qApp->removeEventFilter(this);
        deleteLater();
        return isOther(target);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return isOther(target);
      default:
        return false;
    }
  }

 private:
  bool isOther(QObject* target) const {
    const auto* widget = qobject_cast<QWidget*>(target);
    return widget && widget != m_keeper;
  }

  QWidget* m_keeper;
};

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
  applyTextAlignment();
  setAcceptDrops(false);  // dropped text would go in past the key filter
  setValidator(
      new RuleValidator([this](const QString& input) { return fitsWhileTyping(input); }, this));
}

// ---- properties ----

void TNumEdit::setAlignment(TAlignment alignment) {
  if (alignment == m_alignment) return;
  m_alignment = alignment;
  applyTextAlignment();
  selectAllIfFocused();
}

void TNumEdit::setDecimals(int decimals) {
  m_decimals = std::clamp(decimals, 0, kMaxDecimals);
  setText(formatFixed(Value(), m_decimals));
  selectAllIfFocused();
  update();
}

void TNumEdit::setShowSeparator(bool show) {
  if (show == m_showSeparator) return;
  m_showSeparator = show;
  update();
}

long double TNumEdit::Value() const { return numberFromText(text()); }

void TNumEdit::setValue(long double value) {
  setText(formatFixed(value, m_decimals));
  selectAllIfFocused();
  update();
}

QString TNumEdit::formattedText() const {
  const std::optional<long double> value = readValue();
  return value ? displayOf(*value) : text();
}

QString TNumEdit::displayOf(long double value) const {
  return m_showSeparator ? formatNumber(value, m_decimals) : formatFixed(value, m_decimals);
}

// Painting and focus changes cannot report a failure: they treat an
// unreadable text as it stands (out of any range).
std::optional<long double> TNumEdit::readValue() const {
  try {
    return Value();
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

bool TNumEdit::inRange() const {
  if (m_minValue == 0 && m_maxValue == 0) return true;
  const std::optional<long double> value = readValue();
  return value && m_minValue <= *value && *value <= m_maxValue;
}

void TNumEdit::beep() {
  QApplication::beep();
  emit beeped();
}

void TNumEdit::selectAllIfFocused() {
  if (hasFocus()) selectAll();
}

// Text is typed in the middle of the box, where the unfocused display
// paints it.
void TNumEdit::applyTextAlignment() {
  static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  QLineEdit::setAlignment(kHorizontal[m_alignment] | Qt::AlignVCenter);
}

// ---- keys ----

std::optional<NumberKey> TNumEdit::kindOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const int key = event->key();
  const bool ctrl = mods == Qt::ControlModifier;
  if (key == Qt::Key_Backspace && (mods == Qt::NoModifier || ctrl))
    return ctrl ? NumberKey::Control : NumberKey::Backspace;
  if (ctrl && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
    return NumberKey::Clipboard;
  // Ctrl+A selects the field's text, as in every other field.
  if (ctrl && key == Qt::Key_A) return std::nullopt;
  if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return NumberKey::Control;
  if (mods != Qt::NoModifier) return std::nullopt;
  const QString text = event->text();
  if (text.size() == 1 && text[0].isPrint()) return NumberKey::Char;
  return std::nullopt;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<NumberKey> kind = kindOf(event);
  if (!kind || isReadOnly()) return QLineEdit::keyPressEvent(event);
  const QChar key = *kind == NumberKey::Char ? numberKeyChar(event->text()[0]) : QChar();
  const NumberEditState before = editState();
  const NumberKeyResult filtered = filterNumberKey(before, m_decimals, *kind, key);
  applyFilterEdit(before, filtered.state);
  if (filtered.verdict != KeyVerdict::Pass) {
    if (filtered.verdict == KeyVerdict::Refuse) beep();
    event->accept();
    return;
  }
  // While the key goes in, an edit that makes the text longer must fit.
  const auto restore = qScopeGuard([this] { m_typedFrom = -1; });
  m_typedFrom = int(text().size());
  if (*kind == NumberKey::Char && key != event->text()[0]) {
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key),
                       event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

NumberEditState TNumEdit::editState() const {
  const int cursor = cursorPosition();
  return {text(), cursor, hasSelectedText() ? selectionStart() : cursor, int(selectionLength())};
}

void TNumEdit::applyFilterEdit(const NumberEditState& before, const NumberEditState& after) {
  if (after == before) return;
  if (after.text != before.text) setText(after.text);
  setCursorPosition(after.cursor);
}

// The box does not scroll: while a key goes in, a text that grows must
// still fit between the margins, and so must the display it will have once
// the field is left (separators and decimals make it the wider one), or the
// number would show cut.
bool TNumEdit::fitsWhileTyping(const QString& input) const {
  if (m_typedFrom < 0 || input.size() <= m_typedFrom) return true;
  const int room = textArea().width() - 2 * horizontalMargin() - 1;
  const QFontMetrics metrics(font());
  if (metrics.horizontalAdvance(input) > room) return false;
  try {
    return metrics.horizontalAdvance(displayOf(numberFromText(input))) <= room;
  } catch (const ConversionError&) {
    return true;  // what cannot be read is shown as it stands, checked above
  }
}

// ---- focus and mouse ----

void TNumEdit::focusInEvent(QFocusEvent* event) {
  const bool arriving = !m_takingBack && (!m_entered || !isWindowSwitch(event->reason()));
  if (arriving) {
    m_entered = true;
    if (const std::optional<long double> value = readValue())
      setText(formatFixed(*value, m_decimals));
  }
  QLineEdit::focusInEvent(event);
  if (arriving) {
    m_enteredByClick = event->reason() == Qt::MouseFocusReason;
    emit entered();
    selectAll();
  }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
  m_enteredByClick = false;
  QLineEdit::focusOutEvent(event);
  if (!m_entered || m_takingBack || isWindowSwitch(event->reason())) return;
  // A field that is being hidden or disabled cannot keep the focus.
  if (inRange() || !isVisible() || !isEnabled()) {
    m_entered = false;
    update();
    emit exited();
    return;
  }
  takeFocusBack(event->reason());
}

// The field refuses to be left: the focus returns before anything else
// reacts to the move, so the widget it was heading for never enters.
void TNumEdit::takeFocusBack(Qt::FocusReason reason) {
  m_takingBack = true;
  setFocus(Qt::OtherFocusReason);
  m_takingBack = false;
  if (reason == Qt::MouseFocusReason) new ClickEater(this);
  if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
    emit outOfRange();
  else
    beep();
  selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
  const bool selectAfter = m_enteredByClick && event->button() == Qt::LeftButton;
  m_enteredByClick = false;
  QLineEdit::mousePressEvent(event);
  if (selectAfter) selectAll();
}

void TNumEdit::hideEvent(QHideEvent* event) {
  // Shown again, the field is entered anew.
  m_entered = false;
  QLineEdit::hideEvent(event);
}

// ---- painting ----

void TNumEdit::paintEvent(QPaintEvent* event) {
  if (hasFocus()) return QLineEdit::paintEvent(event);
  QPainter painter(this);
  paintDisplay(painter);
}

QRect TNumEdit::textArea() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins());
}

int TNumEdit::verticalMargin() const { return hasFrame() ? 1 : 0; }

int TNumEdit::horizontalMargin() const { return kEditMargin + verticalMargin(); }

int TNumEdit::displayX(const QRect& area, int textWidth) const {
  switch (m_alignment) {
    case taLeftJustify:
      return area.left() + horizontalMargin();
    case taRightJustify:
      return area.left() + area.width() - textWidth - horizontalMargin() - 1;
    case taCenter:
      break;
  }
  return (2 * area.left() + area.width() - textWidth) / 2;
}

void TNumEdit::paintDisplay(QPainter& painter) {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect area = textArea();
  const QFontMetrics metrics(font());
  QString shown = formattedText();
  // A value set from outside may be too wide with separators: without them
  // it still shows whole rather than cut.
  if (metrics.horizontalAdvance(shown) > area.width() - 2 * horizontalMargin() - 1)
    if (const std::optional<long double> value = readValue())
      shown = formatFixed(*value, m_decimals);
  const int x = displayX(area, metrics.horizontalAdvance(shown));
  painter.setClipRect(area);
  painter.setFont(font());
  painter.setPen(panel.palette.color(QPalette::Text));  // the disabled group is grey
  // Centred as QLineEdit centres the text it types.
  const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
  painter.drawText(x, top + metrics.ascent(), shown);
}

}  // namespace etq
