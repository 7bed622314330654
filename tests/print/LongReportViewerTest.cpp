// A report of many pages on screen: the viewer holds the pages near the
// one shown, lays the report out again for a page it dropped, and prints
// every page all the same.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>

#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "TempDir.h"
#include "base/DateTime.h"
#include "report/DisplayList.h"
#include "report_viewer/PrinterOutput.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

constexpr int kPages = 120;
constexpr int kMostHeld = 2 * ReportViewer::kPagesAround + 2;

double g_today = 46000;
double frozenClock() { return g_today; }

class LongReportViewer : public testing::Test {
 protected:
  LongReportViewer() : sample(kPages) {
    setClockSource(frozenClock);
    g_today = 46000;
    sample.report.footer.addSystemText(SystemVariable::PrintDate, 0, 1, 40, ReportFont{});
    viewer.resize(600, 800);
    viewer.setReport(&sample.report);
  }
  ~LongReportViewer() override { setClockSource(nullptr); }

  QString shownText() const {
    return test::joinedText(*viewer.pages(), viewer.absolutePageNo() - 1);
  }

  test::SampleReport sample;
  ReportViewer viewer;
};

TEST_F(LongReportViewer, HoldsOnlyThePagesNearTheOneOnScreen) {
  viewer.generate();
  viewer.lastPage();
  EXPECT_EQ(viewer.pageCount(), kPages);
  EXPECT_EQ(viewer.absolutePageNo(), kPages);
  EXPECT_LE(viewer.pages()->heldPageCount(), kMostHeld);
  EXPECT_TRUE(shownText().contains(QStringLiteral("Página de teste %1").arg(kPages)));
  EXPECT_EQ(viewer.status(), QStringLiteral("Página %1 de %1").arg(kPages));
  EXPECT_EQ(sample.generations, 1);
}

// Page 1 was dropped on the way to the last page: it is laid out again,
// with the date of the first generation though the day has changed.
TEST_F(LongReportViewer, APageItDroppedIsLaidOutAgainAsItWas) {
  viewer.generate();
  const QString firstPage = shownText();
  viewer.lastPage();
  g_today += 1;
  viewer.firstPage();
  EXPECT_EQ(sample.generations, 2);
  EXPECT_EQ(viewer.absolutePageNo(), 1);
  EXPECT_EQ(shownText(), firstPage);
  EXPECT_EQ(viewer.pageCount(), kPages);
  EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de %1").arg(kPages));
  EXPECT_LE(viewer.pages()->heldPageCount(), kMostHeld);

  // Pages near it are held: moving on lays nothing out again.
  viewer.nextPage();
  viewer.gotoPage(60);
  EXPECT_TRUE(shownText().contains(QStringLiteral("Página de teste 60")));
  viewer.priorPage();
  EXPECT_TRUE(shownText().contains(QStringLiteral("Página de teste 59")));
  EXPECT_EQ(sample.generations, 2);
  EXPECT_LE(viewer.pages()->heldPageCount(), kMostHeld);
}

TEST_F(LongReportViewer, PrintsEveryPageThoughItHoldsFew) {
  test::TempDir dir;
  const QString target = QString::fromStdString(dir / "longo.pdf");
  sample.report.allowPrintToFile = true;
  setPrintDialogRunner([&](QPrintDialog& dialog) {
    EXPECT_EQ(dialog.maxPage(), kPages);
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(target);
    return int(QDialog::Accepted);
  });
  viewer.generate();
  viewer.gotoPage(40);
  const bool printed = viewer.print();
  setPrintDialogRunner(nullptr);
  ASSERT_TRUE(printed);
  const std::string pdf = target.toStdString();
  ASSERT_EQ(test::pdfPageCount(pdf), kPages);
  for (int page : {1, 57, kPages})
    EXPECT_NE(test::pdfPageText(pdf, page).find("Página de teste " + std::to_string(page)),
              std::string::npos)
        << "page " << page;
  // The viewer still shows its page.
  EXPECT_EQ(viewer.absolutePageNo(), 40);
  EXPECT_TRUE(shownText().contains(QStringLiteral("Página de teste 40")));
}

}  // namespace
}  // namespace etq
