// How the export window stands: its size, where each control sits whatever
// the kind and the texts, and numbers that show whole.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ExportWindowFixture.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

using ExportWindowLayout = test::ExportWindowFixture;

// Every named control that is shown, with its place in the window.
QHash<QString, QRect> placesOf(QWidget& window) {
  QHash<QString, QRect> places;
  for (QWidget* c : window.findChildren<QWidget*>()) {
    if (!c->isVisible() || c->objectName().isEmpty()) continue;
    places.insert(c->objectName(), QRect(c->mapTo(&window, QPoint(0, 0)), c->size()));
  }
  return places;
}

void expectSamePlaces(const QHash<QString, QRect>& before, const QHash<QString, QRect>& after,
                      const char* step) {
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (!after.contains(it.key())) continue;  // hidden by the step
    EXPECT_EQ(after.value(it.key()), it.value()) << step << ": " << it.key().toStdString();
  }
}

TEST_P(ExportWindowLayout, SwitchingTheKindMovesNothing) {
  periodOff();
  typeNumber(w().edtRomaneio, "1234");
  QTest::keyClick(w().edtRomaneio, Qt::Key_Tab);  // a long manifest description
  ASSERT_EQ(w().lblRomaneioNota->text(), "Faturamento: 13/02/2024 Placa: ABC1D23");
  const QHash<QString, QRect> romaneio = placesOf(w());
  const QSize size = w().size();
  EXPECT_EQ(size, QSize(778, 572));

  w().rdgTipoNotas->setChecked(true);
  QApplication::processEvents();
  const QHash<QString, QRect> notas = placesOf(w());
  EXPECT_EQ(w().size(), size);
  expectSamePlaces(romaneio, notas, "to Notas");
  // The two number fields and their buttons share one place.
  EXPECT_EQ(notas.value("edtNota"), romaneio.value("edtRomaneio"));
  EXPECT_EQ(notas.value("btnNota"), romaneio.value("btnRomaneio"));

  typeNumber(w().edtNota, "123456");
  QTest::keyClick(w().edtNota, Qt::Key_Tab);
  ASSERT_EQ(w().lblRomaneioNota->text(), "PAULISTA");
  screenshot("export-window-notas");
  w().rdgTipoRomaneio->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(w().size(), size);
  expectSamePlaces(notas, placesOf(w()), "back to Romaneio");
  expectSamePlaces(romaneio, placesOf(w()), "back to Romaneio");
}

TEST_P(ExportWindowLayout, ALongDescriptionStaysInsideTheWindow) {
  w().lblRomaneioNota->setText(QString(200, QLatin1Char('W')));
  QApplication::processEvents();
  EXPECT_EQ(w().size(), QSize(778, 572));
  const QRect label(w().lblRomaneioNota->mapTo(&w(), QPoint(0, 0)), w().lblRomaneioNota->size());
  EXPECT_TRUE(w().rect().contains(label));
}

// The widest value a number field takes shows whole once the field is
// left, thousands separators included.
TEST_P(ExportWindowLayout, NumberFieldsShowTheirLongestValueWhole) {
  for (TNumEdit* edit : {w().edtRomaneio, w().edtNota}) {
    chooseKind(edit == w().edtNota);
    typeNumber(edit, "12345678901234567890");
    const QString kept = edit->text();
    // Keys of fifteen digits fit.
    EXPECT_GE(kept.size(), 15) << edit->objectName().toStdString();
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    const int room = edit->width() - 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    EXPECT_LT(QFontMetrics(edit->font()).horizontalAdvance(edit->formattedText()), room)
        << edit->formattedText().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowLayout, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
