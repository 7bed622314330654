#pragma once

#include "report/BandLayout.h"

namespace etq {

class Band;
class LayoutContext;
class PageList;
struct Report;

// Fills pages with bands, top to bottom: each page gets the report's
// background, header and footer when it starts; body bands go below the
// header, each under the one before, and a band that does not fit goes
// to the next page. A band taller than a whole page is cut where it may
// be (between lines of text, between table rows) and goes on over as
// many pages as it needs. Every round places something or starts an
// empty page, and an empty page always takes something, so it ends.
class PageBuilder {
 public:
  PageBuilder(const Report& report, PageList& pages, LayoutContext& context);

  void place(const Band& band);
  // Closes the last page; a report that placed nothing gets one page.
  void finish();
  // Pages that will not change any more.
  int completePages() const;

 private:
  void startPage();
  void put(const BandLayout& band, double height);
  double bodyHeight() const { return m_bodyBottom - m_bodyTop; }

  const Report& m_report;
  PageList& m_pages;
  LayoutContext& m_context;
  bool m_pageOpen = false;
  bool m_finished = false;
  bool m_bodyEmpty = true;
  double m_bodyTop = 0;
  double m_bodyBottom = 0;
  double m_cursor = 0;
};

}  // namespace etq
