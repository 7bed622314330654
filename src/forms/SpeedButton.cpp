#include "forms/SpeedButton.h"

#include <QFont>
#include <QPalette>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace etq {
namespace {

constexpr int kMaxGlyph = 16;
constexpr int kGlyphGap = 1;  // between the glyph and the capitals

struct CommandGlyph {
  const char* caption;
  const char* iconName;
};

// Names of the freedesktop icon naming scheme, which every icon theme
// follows.
constexpr CommandGlyph kCommandGlyphs[] = {
    {"&Sair", "application-exit"},
    {"&OK", "emblem-default"},
    {"&Cancela", "process-stop"},
    {"&Localizar", "edit-find"},
    {"&Detalhes", "document-properties"},
    {"&Imprime", "document-print"},
    {"&Gráfico", "x-office-spreadsheet"},
    {"&Gerar Arquivo", "document-save"},
    {"&Leiautes", "document-print-preview"},
    {"&Salvar", "document-save"},
};

// Navy while enabled; the style's own grey when disabled, so a disabled
// command does not look usable.
void paintCaptionNavy(QWidget* button) {
  QPalette palette = button->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::ButtonText, QColor(Qt::darkBlue));
  button->setPalette(palette);
}

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {}

// The style would stack a glyph and a caption taller than the button; they
// are laid out here to fit its 26 pixels: the caption on the bottom line,
// the glyph in the room above its capitals, and the style draws only the
// flat frame.
void SpeedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton frame;
  initStyleOption(&frame);
  frame.text.clear();
  frame.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, frame);

  const QFontMetrics metrics(font());
  const int capitalsTop = height() - metrics.descent() - metrics.capHeight();
  const int glyph = icon().isNull() ? 0 : std::clamp(capitalsTop - kGlyphGap, 0, kMaxGlyph);
  if (glyph == 0) {
    painter.drawItemText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
    return;
  }
  // Themes draw their small sizes with wide margins: a larger picture,
  // scaled down, keeps the glyph legible.
  const QPixmap picture =
      icon().pixmap(QSize(2 * glyph, 2 * glyph), isEnabled() ? QIcon::Normal : QIcon::Disabled);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect((width() - glyph) / 2, capitalsTop - kGlyphGap - glyph, glyph, glyph),
                     picture);
  painter.drawItemText(rect(), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic, palette(),
                       isEnabled(), text(), QPalette::ButtonText);
}

QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint) {
  auto* button = new SpeedButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(themeGlyph(commandGlyphName(caption)));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setFixedSize(65, 26);
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  font.setBold(true);
  button->setFont(font);
  paintCaptionNavy(button);
  return button;
}

QToolButton* makeSearchButton(QWidget* parent, const QString& name, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  const QIcon glyph = themeGlyph(QStringLiteral("edit-find"));
  button->setIcon(glyph);
  button->setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(22, 22);
  return button;
}

// The glyph follows the words, wherever the access key is.
QString commandGlyphName(const QString& caption) {
  const QString words = withoutAccessKey(caption);
  for (const CommandGlyph& c : kCommandGlyphs)
    if (words == withoutAccessKey(QString::fromUtf8(c.caption)))
      return QString::fromLatin1(c.iconName);
  return QString();
}

QString withoutAccessKey(const QString& caption) {
  QString words;
  words.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;  // "&&" is one "&"
    words += caption[i];
  }
  return words;
}

QIcon themeGlyph(const QString& iconName) {
  return iconName.isEmpty() ? QIcon() : QIcon::fromTheme(iconName);
}

void clickButton(QAbstractButton& button) { emit button.clicked(button.isChecked()); }

}  // namespace etq
