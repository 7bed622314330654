/*
 * Checks the page box's keyboard handling over a five-page sample shown at page width. PageUp and
 * PageDown scroll ten single steps inside a page and cross to the neighbouring page's bottom or
 * top at the edges. Home and End with Ctrl alone jump to the first or last page, while other
 * combinations scroll within the page. Arrows move one step, and digits still edit the box. Each
 * test places the page and the scroll position with showPage before pressing.
 */
#include <QScrollBar>
#include <QTest>

#include "PreviewFixture.h"
#include "forms/NumEdit.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

using test::PreviewTest;
using test::runPreview;
using test::SampleReport;

// The keys of the page box move over the report; they are tried on page
// 2 or 3 of five, at page width (the page is taller than the window).
class PreviewKeys : public PreviewTest {
 protected:
  void inPreview(const std::function<void()>& body) {
    runPreview(w, m_sample.report, [&] {
      // Needs more than ten steps of travel so that a ten-step scroll differs from a page change;
      // a failed ASSERT returns only from this lambda, so body is skipped but runPreview still
      // closes the window.
      ASSERT_GT(vertical()->maximum(), 10 * vertical()->singleStep());
      body();
    });
  }
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the page box, whose key handling is the subject of these tests, not to the
    // viewer.
    QTest::keyClick(w.NumEdit1, static_cast<Qt::Key>(key), modifiers);
  }
  void showPage(int page, int position) {
    w.ppViewer1->gotoPage(page);
    // The position is set after the page change, so the scroll value read later is the one given
    // here.
    vertical()->setValue(position);
  }
  int page() const { return w.ppViewer1->absolutePageNo(); }
  QScrollBar* vertical() const { return w.ppViewer1->verticalScrollBar(); }
  QScrollBar* horizontal() const { return w.ppViewer1->horizontalScrollBar(); }

  SampleReport m_sample{5};
};

TEST_F(PreviewKeys, PageUpAtTheTopShowsTheBottomOfThePreviousPage) {
  inPreview([&] {
    showPage(3, 0);
    press(Qt::Key_PageUp);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(vertical()->value(), vertical()->maximum());
    EXPECT_EQ(w.NumEdit1->Value(), 2);
  });
}

TEST_F(PreviewKeys, PageDownAtTheBottomShowsTheTopOfTheNextPage) {
  inPreview([&] {
    showPage(2, vertical()->maximum());
    press(Qt::Key_PageDown);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(vertical()->value(), 0);
    EXPECT_EQ(w.NumEdit1->Value(), 3);
  });
}

TEST_F(PreviewKeys, PageUpAndDownInsideAPageScrollTenIncrements) {
  inPreview([&] {
    const int step = vertical()->singleStep();
    // From 12 steps, PageUp subtracts ten to reach 2, and PageDown adds ten back to 12, all on
    // page 2.
    showPage(2, 12 * step);
    press(Qt::Key_PageUp);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(vertical()->value(), 2 * step);
    press(Qt::Key_PageDown);
    EXPECT_EQ(vertical()->value(), 12 * step);
  });
}

// The first and last pages have no page before and after: the keys stay.
TEST_F(PreviewKeys, PagingStopsAtTheEnds) {
  inPreview([&] {
    showPage(1, 0);
    press(Qt::Key_PageUp);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(vertical()->value(), 0);
    // Moves to page 5, then to its bottom, so PageDown has no next page to go to.
    w.ppViewer1->lastPage();
    vertical()->setValue(vertical()->maximum());
    press(Qt::Key_PageDown);
    EXPECT_EQ(page(), 5);
    EXPECT_EQ(vertical()->value(), vertical()->maximum());
  });
}

struct HomeEndCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  int page;       // expected page, from page 3
  bool atBottom;  // expected position
};

class HomeAndEnd : public PreviewKeys, public testing::WithParamInterface<HomeEndCase> {};

TEST_P(HomeAndEnd, CtrlAloneMovesToTheFirstOrLastPage) {
  const HomeEndCase c = GetParam();
  inPreview([&] {
    // Starting halfway down page 3 makes both top and bottom observable changes.
    showPage(3, vertical()->maximum() / 2);
    press(c.key, c.modifiers);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(vertical()->value(), c.atBottom ? vertical()->maximum() : 0);
    EXPECT_EQ(w.NumEdit1->Value(), c.page);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HomeAndEnd,
    testing::Values(HomeEndCase{Qt::Key_Home, Qt::NoModifier, 3, false},
                    HomeEndCase{Qt::Key_End, Qt::NoModifier, 3, true},
                    HomeEndCase{Qt::Key_Home, Qt::ControlModifier, 1, false},
                    HomeEndCase{Qt::Key_End, Qt::ControlModifier, 5, false},
                    HomeEndCase{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 3, false},
                    HomeEndCase{Qt::Key_End, Qt::ControlModifier | Qt::AltModifier, 3, true}));

TEST_F(PreviewKeys, ArrowsScrollOneIncrement) {
  inPreview([&] {
    // At 150% the page is wider than the window, which the next assertion checks before horizontal
    // keys are tried.
    w.ppViewer1->setZoomPercentage(150);
    ASSERT_GT(horizontal()->maximum(), 0);
    // Vertical starts at 5 steps: Down gives 6, two Ups give 4. Horizontal starts at 3: Right
    // gives 4, two Lefts give 2. The page stays 2 throughout.
    showPage(2, 5 * vertical()->singleStep());
    horizontal()->setValue(3 * horizontal()->singleStep());
    press(Qt::Key_Down);
    EXPECT_EQ(vertical()->value(), 6 * vertical()->singleStep());
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(vertical()->value(), 4 * vertical()->singleStep());
    press(Qt::Key_Right);
    EXPECT_EQ(horizontal()->value(), 4 * horizontal()->singleStep());
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(horizontal()->value(), 2 * horizontal()->singleStep());
    EXPECT_EQ(page(), 2);
  });
}

TEST_F(PreviewKeys, DigitsStillEditThePageBox) {
  inPreview([&] {
    w.NumEdit1->selectAll();
    // The digit replaces the selected text, but typing alone does not move the viewer, which stays
    // on page 1.
    press(Qt::Key_4);
    EXPECT_EQ(w.NumEdit1->text(), "4");
    EXPECT_EQ(page(), 1);
  });
}

}  // namespace
}  // namespace etq
