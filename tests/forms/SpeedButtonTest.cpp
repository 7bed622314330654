#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QToolButton>
#include <memory>

#include "app/WidgetLayer.h"
#include "forms/SpeedButton.h"

namespace etq {
namespace {

bool isNavy(QRgb c) { return qBlue(c) > 90 && qRed(c) < 60 && qGreen(c) < 60; }
bool isInk(QRgb c) { return qGray(c) < 200; }
bool isColoured(QRgb c) {
  return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 60;
}

struct Ink {
  int navy = 0;
  int coloured = 0;
  int top = -1;  // first and last rows with ink
  int bottom = -1;
};

Ink inkOf(QWidget& w, const QRect& area) {
  const QImage image = w.grab().toImage();
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (isNavy(c)) ++ink.navy;
      if (isColoured(c)) ++ink.coloured;
      if (isInk(c)) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
      }
    }
  return ink;
}

// The toolbar buttons on a white strip, with the module's icon theme or,
// for the fallback cases, with a theme that has no pictures at all.
class SpeedButtons : public testing::Test {
 protected:
  void SetUp() override {
    WidgetLayer::startUp();
    m_bar.setAutoFillBackground(true);
    QPalette white = m_bar.palette();
    white.setColor(QPalette::Window, Qt::white);
    m_bar.setPalette(white);
    m_bar.resize(200, 30);
  }
  void TearDown() override {
    QIcon::setThemeName(m_theme);
    WidgetLayer::finalize();
  }
  static void withoutPictures() { QIcon::setThemeName("etq-no-such-theme"); }

  QWidget m_bar;
  QString m_theme = QIcon::themeName();
};

TEST_F(SpeedButtons, ADisabledCommandLooksDisabled) {
  QToolButton* enabled = makeSpeedButton(&m_bar, "enabled", "&Localizar", "");
  QToolButton* disabled = makeSpeedButton(&m_bar, "disabled", "&Localizar", "");
  disabled->setEnabled(false);
  const Ink on = inkOf(*enabled, enabled->rect());
  const Ink off = inkOf(*disabled, disabled->rect());
  EXPECT_GT(on.navy, 20) << "the caption is navy";
  EXPECT_GT(on.coloured, 10) << "the glyph is in colour";
  EXPECT_EQ(off.navy, 0) << "the caption is greyed";
  EXPECT_LT(off.coloured, on.coloured / 4) << "the glyph is greyed";
  EXPECT_GE(off.top, 0) << "but still drawn";
}

TEST_F(SpeedButtons, TheGlyphStandsAboveTheCaptionWithinTheButton) {
  struct Case {
    const char* caption;
    const char* iconName;
  };
  const Case commands[] = {{"&Sair", "application-exit"},
                           {"&OK", "emblem-default"},
                           {"&Cancela", "process-stop"},
                           {"&Localizar", "edit-find"},
                           {"&Gerar Arquivo", "document-save"},
                           {"&Leiautes", "document-print-preview"},
                           // The picture follows the words wherever the access key moved.
                           {"L&eiautes", "document-print-preview"},
                           {"S&alvar", "document-save"}};
  for (const Case& c : commands) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(commandGlyphName(QString::fromUtf8(c.caption)), c.iconName);
    QToolButton* b = makeSpeedButton(&m_bar, c.caption, QString::fromUtf8(c.caption), "");
    EXPECT_FALSE(b->icon().isNull()) << "the theme has the picture";
    EXPECT_EQ(b->size(), QSize(65, 26));
    // In colour only in the glyph's rows, the navy caption under it, both
    // inside the button.
    const Ink upper = inkOf(*b, QRect(0, 0, 65, 12));
    const Ink lower = inkOf(*b, QRect(0, 17, 65, 9));
    EXPECT_GT(upper.coloured, 10);
    EXPECT_EQ(upper.navy, 0);
    EXPECT_GT(lower.navy, 10);
  }
}

TEST_F(SpeedButtons, WithoutAPictureTheCaptionStandsAloneCentred) {
  withoutPictures();
  QToolButton* b = makeSpeedButton(&m_bar, "B_Localiza", "&Localizar", "");
  QToolButton* noGlyph = makeSpeedButton(&m_bar, "other", "&Outro", "");
  EXPECT_TRUE(b->icon().isNull());
  EXPECT_TRUE(commandGlyphName("&Outro").isEmpty());
  for (QToolButton* button : {b, noGlyph}) {
    const Ink ink = inkOf(*button, button->rect());
    EXPECT_GT(ink.navy, 20);
    EXPECT_LE(std::abs(ink.top - (25 - ink.bottom)), 3)
        << "centred: " << ink.top << ".." << ink.bottom;
  }
}

TEST_F(SpeedButtons, TheSearchButtonShowsTheSearchPictureOrDots) {
  std::unique_ptr<QToolButton> pictured(makeSearchButton(nullptr, "btnRomaneio"));
  EXPECT_EQ(pictured->objectName(), "btnRomaneio");
  EXPECT_FALSE(pictured->icon().isNull());
  EXPECT_EQ(pictured->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(pictured->toolTip(), "Pesquisar (F3)");
  EXPECT_EQ(pictured->size(), QSize(22, 22));
  EXPECT_EQ(pictured->focusPolicy(), Qt::NoFocus);

  withoutPictures();
  std::unique_ptr<QToolButton> dots(makeSearchButton(nullptr, "btnNota"));
  EXPECT_TRUE(dots->icon().isNull());
  EXPECT_EQ(dots->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_EQ(dots->text(), "...");
}

}  // namespace
}  // namespace etq
