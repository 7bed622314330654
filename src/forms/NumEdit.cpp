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
#include <charconv>
#include <functional>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "forms/FormatFloat.h"
#include "forms/FormatSettings.h"

namespace etq {

namespace {

constexpr int kEditMargin = 2;  // the gap QLineEdit keeps between frame and text
constexpr int kMaxDecimals = 255;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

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

long double numberFromText(const QString& text) {
  const QChar separator = formatSettings().decimalSeparator;
  std::string digits = "0";
  bool separatorSeen = false;
  for (const QChar c : text) {
    if (isDigit(c)) {
      digits += char(c.unicode());
    } else if (c == separator && !separatorSeen) {
      digits += '.';
      separatorSeen = true;
    }
  }
  long double value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end) {
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    throw ConversionError("'" + shown.toStdString() + "' (" + std::to_string(text.size()) +
                          " characters) is not a valid floating point value");
  }
  if (digits != "0" && text.startsWith(u'-')) value = -value;
  return value;
}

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

// Painting, keys and focus changes cannot report a failure: they treat an
// unreadable text as it stands (out of any range, no sign to toggle).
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

// Text is typed at the top, where the unfocused display paints it.
void TNumEdit::applyTextAlignment() {
  static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  QLineEdit::setAlignment(kHorizontal[m_alignment] | Qt::AlignTop);
}

// ---- keys ----

TNumEdit::KeyKind TNumEdit::kindOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const int key = event->key();
  const bool ctrl = mods == Qt::ControlModifier;
  if (key == Qt::Key_Backspace && (mods == Qt::NoModifier || ctrl))
    return ctrl ? KeyKind::Control : KeyKind::Backspace;
  if (ctrl && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) return KeyKind::Clipboard;
  if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return KeyKind::Control;
  if (mods != Qt::NoModifier) return KeyKind::None;
  const QString text = event->text();
  return text.size() == 1 && text[0].isPrint() ? KeyKind::Char : KeyKind::None;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  const KeyKind kind = kindOf(event);
  if (kind == KeyKind::None || isReadOnly()) return QLineEdit::keyPressEvent(event);
  QChar key = kind == KeyKind::Char ? event->text()[0] : QChar();
  // A typed "," or "." is the decimal separator, whichever it is.
  if (key == u',' || key == u'.') key = formatSettings().decimalSeparator;
  const Verdict verdict = filterKey(kind, key);
  if (verdict != Verdict::Pass) {
    if (verdict == Verdict::Refuse) beep();
    event->accept();
    return;
  }
  // While the key goes in, an edit that makes the text longer must fit.
  const auto restore = qScopeGuard([this] { m_typedFrom = -1; });
  m_typedFrom = int(text().size());
  if (kind == KeyKind::Char && key != event->text()[0]) {
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key),
                       event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

// The caret as the filter sees it: the start of the selection, if any.
int TNumEdit::caret() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

bool TNumEdit::wholeTextSelected() const { return selectionLength() == text().size(); }

TNumEdit::Verdict TNumEdit::filterKey(KeyKind kind, QChar key) {
  const QChar separator = formatSettings().decimalSeparator;
  if (kind == KeyKind::Control) return Verdict::Refuse;
  if (kind == KeyKind::Char) {
    if (!isDigit(key) && key != u'-' && key != separator) return Verdict::Refuse;
    if (key == separator && m_decimals == 0) return Verdict::Refuse;
  }
  const bool isMinus = kind == KeyKind::Char && key == u'-';
  const long double value = readValue().value_or(0);
  // Nothing may be typed in front of the minus sign.
  if (value < 0 && cursorPosition() == 0 && !hasSelectedText() && !isMinus) return Verdict::Refuse;
  if (isMinus) return toggleMinus(value);
  if (kind == KeyKind::Char && key == separator && !wholeTextSelected()) {
    if (placeDecimalSeparator() == Verdict::Swallow) return Verdict::Swallow;
  }
  return limitDecimalPlaces(kind, key);
}

// The sign is toggled wherever the caret stands, keeping the caret on the
// same digit; typing "-" over the whole text replaces it as usual.
TNumEdit::Verdict TNumEdit::toggleMinus(long double value) {
  if (wholeTextSelected()) return Verdict::Pass;
  const QString current = text();
  const int position = cursorPosition();
  if (value > 0) {
    replaceText(QLatin1Char('-') + current, position + 1);
  } else if (value < 0) {
    replaceText(current.mid(1), std::max(position - 1, 0));
  }
  return Verdict::Swallow;
}

// A second separator only moves the caret behind the first. A new one
// leaves at most Decimals digits behind it: the text after them is cut.
TNumEdit::Verdict TNumEdit::placeDecimalSeparator() {
  const QString current = text();
  const qsizetype existing = current.indexOf(formatSettings().decimalSeparator);
  if (existing >= 0) {
    setCursorPosition(int(existing) + 1);
    return Verdict::Swallow;
  }
  const int position = caret();
  if (position + m_decimals < current.size())
    replaceText(current.left(position + m_decimals), position);
  return Verdict::Pass;
}

// With all decimal places taken, a digit typed inside the decimals pushes
// the last one out, and anything but Backspace at the end is refused.
TNumEdit::Verdict TNumEdit::limitDecimalPlaces(KeyKind kind, QChar key) {
  const QString current = text();
  const qsizetype separator = current.indexOf(formatSettings().decimalSeparator);
  if (separator < 0 || hasSelectedText()) return Verdict::Pass;
  const int position = cursorPosition();
  if (position < separator + 1 || current.size() - separator - 1 < m_decimals) return Verdict::Pass;
  if (position < current.size()) {
    if (kind == KeyKind::Char && isDigit(key)) replaceText(current.chopped(1), position);
    return Verdict::Pass;
  }
  return kind == KeyKind::Backspace ? Verdict::Pass : Verdict::Refuse;
}

void TNumEdit::replaceText(const QString& newText, int cursor) {
  setText(newText);
  setCursorPosition(cursor);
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
  painter.drawText(x, area.top() + verticalMargin() + metrics.ascent(), shown);
}

}  // namespace etq
