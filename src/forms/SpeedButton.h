#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

class QAbstractButton;
class QWidget;

namespace etq {

// The flat toolbar button of the module's windows: 65 by 26 pixels, navy
// bold "MS Sans Serif" 8 point, glyph above the caption, hint as tool tip.
// Like the original speed buttons it never takes the focus, so a click
// leaves the field being edited focused and the toolbar stays out of the
// Enter and Tab order. A command shows the same picture in every window,
// so the glyph follows the caption (commandGlyphName); where the icon
// theme has no such picture the caption stands alone. Disabled, both are
// drawn greyed.
class SpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit SpeedButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A SpeedButton named `name`, owned by `parent`.
QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint);

// The small button beside a field that opens its search (F3): the search
// picture, or "..." where the icon theme has none. 22 by 22 pixels, flat,
// never takes the focus. Owned by `parent`.
QToolButton* makeSearchButton(QWidget* parent, const QString& name,
                              const QString& hint = QStringLiteral("Pesquisar (F3)"));

// The icon theme's name for the picture of a toolbar command, by its
// caption ("&Sair", "&Localizar", ...); empty for a command without one.
QString commandGlyphName(const QString& caption);

// A caption as it reads on screen: the access key's "&" gone, "&&" one "&".
QString withoutAccessKey(const QString& caption);

// A picture of the application's icon theme; null when the theme lacks it.
QIcon themeGlyph(const QString& iconName);

// A programmatic click as the original runs it: the button's click
// handlers run whether or not it is enabled or shown.
void clickButton(QAbstractButton& button);

}  // namespace etq
