// "&Leiautes": the window of the layout documents, modal over the export
// window that owns it, released when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "ExportWindowFixture.h"
#include "export_window/ExpotarEtiquetasSisAtakLeiautes.h"

namespace etq {
namespace {

using ExportWindowLeiautes = test::ExportWindowFixture;

// What the layout window was like while it showed.
struct Seen {
  // Guarded pointer that turns null once the layout window is deleted, which is how the test sees
  // the release after "&Sair".
  QPointer<TF_ExpotarEtiquetasSisAtakLeiautes> window;
  QWidget* owner = nullptr;
  bool modal = false;
  bool checked203 = false;
  // Read inside the modal callback while the layout window is still open, so a choice leaking into
  // the export window would show here.
  bool exportWindowTessaron = false;
};

TEST_P(ExportWindowLeiautes, OpensTheLayoutWindowModallyAndReleasesItOnClose) {
  ASSERT_TRUE(w().B_Layout->isEnabled());
  EXPECT_TRUE(w().RB_LeiauteTessaron->isChecked());
  // Two openings prove that a fresh layout window is built after the first was released, and that
  // it starts on 203 again.
  for (int opening = 0; opening < 2; ++opening) {
    Seen seen;
    test::whenModalAppears([&](QWidget* modal) {
      seen.window = qobject_cast<TF_ExpotarEtiquetasSisAtakLeiautes*>(modal);
      // Any other modal window is closed unread, so the click below returns and the checks fail
      // rather than hang.
      if (!seen.window) {
        modal->close();
        return;
      }
      seen.owner = seen.window->parentWidget();
      seen.modal = seen.window->isModal();
      seen.checked203 = seen.window->RB_Leiaute203->isChecked();
      seen.exportWindowTessaron = w().RB_LeiauteTessaron->isChecked();
      // A choice made here is the layout window's alone.
      seen.window->RB_Leiaute127->click();
      seen.window->B_Sair->click();
    });
    click(w().B_Layout);
    EXPECT_TRUE(seen.owner == &w()) << "opening " << opening;
    EXPECT_TRUE(seen.modal) << "opening " << opening;
    EXPECT_TRUE(seen.checked203) << "opening " << opening;
    EXPECT_TRUE(seen.exportWindowTessaron) << "opening " << opening;
    EXPECT_TRUE(seen.window.isNull()) << "released on close, opening " << opening;
    // No layout window is left among the export window's children after an opening.
    EXPECT_TRUE(w().findChildren<TF_ExpotarEtiquetasSisAtakLeiautes*>().isEmpty());
    EXPECT_TRUE(w().RB_LeiauteTessaron->isChecked());
    EXPECT_FALSE(w().RB_Leiaute127->isChecked());
    EXPECT_TRUE(w().isVisible());
  }
  // gtest streams the message only on failure, so front() is read only when the list holds an
  // error.
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowLeiautes, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
