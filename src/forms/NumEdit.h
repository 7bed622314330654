#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <optional>

#include "text/NumberInput.h"

class QFocusEvent;
class QHideEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace etq {

// Single-line edit for numbers. While focused it shows the raw text and
// filters keys through filterNumberKey (refused keys beep and are dropped); while
// unfocused it paints the value itself, formatted with Decimals decimals
// and optional thousands separators, aligned after Alignment. With a range
// (MinValue or MaxValue not 0) it keeps the focus while its value lies
// outside [MinValue, MaxValue]. The box does not scroll: a typed or
// pasted key that would make the text, or the display it will have once
// the field is left, wider than the box is not taken.
//
// Events: textChanged is the change event; entered() runs when the focus
// arrives (after the text is reformatted, before all of it is selected);
// exited() runs when the focus leaves and the range check passed; the
// leave handlers of windows belong there, not on focus-out or
// editingFinished, which also come when leaving is refused. outOfRange()
// runs instead of the beep when connected. beeped() tells that the control
// sounded the system beep. Window deactivation is not leaving the field.
// User-interface thread only.
class TNumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
  Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
  Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
  Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
  Q_PROPERTY(double Value READ Value WRITE setValue STORED false)

 public:
  enum TAlignment { taLeftJustify, taRightJustify, taCenter };
  Q_ENUM(TAlignment)

  explicit TNumEdit(QWidget* parent = nullptr);

  TAlignment Alignment() const { return m_alignment; }
  // Typing follows the new alignment too; selects all when focused.
  void setAlignment(TAlignment alignment);

  int Decimals() const { return m_decimals; }
  // Rewrites the text from the current value with the new number of
  // decimals (0 to 255); selects all when focused.
  void setDecimals(int decimals);

  long double MaxValue() const { return m_maxValue; }
  void setMaxValue(long double value) { m_maxValue = value; }
  long double MinValue() const { return m_minValue; }
  void setMinValue(long double value) { m_minValue = value; }

  bool ShowSeparator() const { return m_showSeparator; }
  void setShowSeparator(bool show);

  // Computed from the text on every read (see numberFromText).
  long double Value() const;
  // The text becomes the value with Decimals decimals and no thousands
  // separators; selects all when focused.
  void setValue(long double value);

  // The text painted while unfocused: the value with Decimals decimals,
  // with thousands separators when ShowSeparator. An unreadable text is
  // shown as it stands.
  QString formattedText() const;

 signals:
  void entered();
  void exited();
  void outOfRange();
  void beeped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // How a key press reads for the filter; empty for keys it leaves alone.
  static std::optional<NumberKey> kindOf(const QKeyEvent* event);

  std::optional<long double> readValue() const;  // empty when the text cannot be read
  QString displayOf(long double value) const;
  bool inRange() const;
  void beep();
  void selectAllIfFocused();
  void applyTextAlignment();

  NumberEditState editState() const;
  void applyFilterEdit(const NumberEditState& before, const NumberEditState& after);
  bool fitsWhileTyping(const QString& input) const;

  void takeFocusBack(Qt::FocusReason reason);

  QRect textArea() const;
  int verticalMargin() const;
  int horizontalMargin() const;
  int displayX(const QRect& area, int textWidth) const;
  void paintDisplay(QPainter& painter);

  TAlignment m_alignment = taRightJustify;
  int m_decimals = 2;
  long double m_maxValue = 0;
  long double m_minValue = 0;
  bool m_showSeparator = true;

  bool m_entered = false;     // the field holds the focus (window switches aside)
  bool m_takingBack = false;  // inside a refused departure
  bool m_enteredByClick = false;
  int m_typedFrom = -1;  // text length before the key being typed; -1: no key
};

}  // namespace etq
