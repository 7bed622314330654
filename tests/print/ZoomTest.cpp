/*
 * Tests of the preview window's zoom choices, driven through its zoom combo box with key presses,
 * as a user would choose them. runPreview opens the preview on a sample report and runs the checks
 * while it is open. The viewer's pixelsPerMm and pageRect show what each choice did.
 * keepScreenshot can save the window's picture for inspection.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "PreviewFixture.h"
#include "forms/NumEdit.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

using test::PreviewTest;
using test::runPreview;
using test::SampleReport;

void chooseZoom(TF_Preview& w, const QString& item) {
  w.AdrockComboBox1->setFocus();
  const int target = w.AdrockComboBox1->findText(item);
  // Stepping one key at a time sends each index change through the combo box's own key handling;
  // the loop presses down while below the target and up while above it.
  while (w.AdrockComboBox1->currentIndex() != target)
    QTest::keyClick(w.AdrockComboBox1,
                    w.AdrockComboBox1->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Saves what the user sees when ETQ_SCREENSHOT_DIR names a folder.
void keepScreenshot(QWidget& w, const char* name) {
  // Without the variable nothing is saved.
  if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR"))
    w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(name));
}

TEST_F(PreviewTest, TamanhoNormalAndOneHundredPercentAreTheSameZoom) {
  SampleReport sample(2);
  runPreview(w, sample.report, [&] {
    chooseZoom(w, "Tamanho Normal");
    const double normal = w.ppViewer1->pixelsPerMm();
    const QRect normalPage = w.ppViewer1->pageRect();
    chooseZoom(w, "150%");
    EXPECT_NEAR(w.ppViewer1->pixelsPerMm(), normal * 1.5, 1e-9);
    chooseZoom(w, "100%");
    // Compared exactly, not nearly: 100% must be the very same factor as Tamanho Normal.
    EXPECT_EQ(w.ppViewer1->pixelsPerMm(), normal);
    EXPECT_EQ(w.ppViewer1->pageRect().size(), normalPage.size());
    // 100% is the page's real size on this screen.
    EXPECT_NEAR(normalPage.width(), 210 / 25.4 * w.logicalDpiX(), 1);
    // Each smaller percentage scales the normal factor linearly; for example, 50% gives half the
    // pixels per millimetre.
    for (const auto& [item, factor] :
         {std::pair{"10%", 0.1}, {"25%", 0.25}, {"50%", 0.5}, {"75%", 0.75}}) {
      chooseZoom(w, item);
      EXPECT_NEAR(w.ppViewer1->pixelsPerMm(), normal * factor, 1e-9) << item;
    }
    // After a zoom has been chosen, the focus is expected on NumEdit1.
    EXPECT_TRUE(w.NumEdit1->hasFocus());
  });
}

// At page width the page fills the viewer's width but for the dead space;
// whole page shows all of it. Dead space and page have their colours.
TEST_F(PreviewTest, PageWidthAndWholePageFitTheWindow) {
  SampleReport sample(2);
  runPreview(w, sample.report, [&] {
    ReportViewer& viewer = *w.ppViewer1;
    // The page opens at page width: as wide as the viewport less the dead space on both sides, and
    // an A4 page is then taller than the viewport.
    const int dead = ReportViewer::kDeadSpace;
    QRect page = viewer.pageRect();
    EXPECT_NEAR(page.width(), viewer.viewport()->width() - 2 * dead, 1);
    EXPECT_GT(page.height(), viewer.viewport()->height());
    EXPECT_EQ(page.top(), dead);
    QImage shot = viewer.viewport()->grab().toImage();
    // Pixel (5,5) lies in the dead space above and to the left of the page.
    EXPECT_EQ(shot.pixel(5, 5), viewer.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(page.left() + 3, page.top() + 3),
              viewer.palette().color(QPalette::Base).rgb());
    keepScreenshot(w, "preview-page-width.png");

    chooseZoom(w, "Página Inteira");
    QApplication::processEvents();  // the scroll bars follow the new zoom
    EXPECT_FALSE(viewer.verticalScrollBar()->isVisible());
    page = viewer.pageRect();
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
    EXPECT_GE(page.top(), dead);
    EXPECT_LE(page.bottom(), viewer.viewport()->height() - dead + 1);
    EXPECT_GE(page.left(), dead);
    EXPECT_LE(page.right(), viewer.viewport()->width() - dead + 1);
    // Fitting means no side crosses its dead space, while the bottom or the right reaches it
    // within a pixel, so the page is as large as it can be.
    EXPECT_TRUE(page.bottom() >= viewer.viewport()->height() - dead - 1 ||
                page.right() >= viewer.viewport()->width() - dead - 1);
    keepScreenshot(w, "preview-whole-page.png");
  });
}

}  // namespace
}  // namespace etq
