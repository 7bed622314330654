/*
 * Lays out bands with layoutBand and draws them on the page list's last page, keeping a cursor
 * between the body's top and bottom. startPage() appends a page and sets the body's bounds from
 * the header and footer, which are laid out for that page's number. place() puts a band below the
 * cursor, moves it whole to a new page, or splits it across pages with the cut and splitAt calls.
 * finish() marks the end, so completePages() also counts the last page.
 */
#include "report/PageBuilder.h"

#include "report/Band.h"
#include "report/DisplayList.h"
#include "report/LayoutContext.h"
#include "report/Report.h"
#include "report/Units.h"

namespace etq {

PageBuilder::PageBuilder(const Report& report, PageList& pages, LayoutContext& context)
    : m_report(report), m_pages(pages), m_context(context) {}

int PageBuilder::completePages() const {
  // Until finish(), the open page may still take bands, so it is not counted.
  return m_pages.pageCount() - (m_pageOpen && !m_finished ? 1 : 0);
}

void PageBuilder::startPage() {
  Page& page = m_pages.appendPage();
  m_pageOpen = true;
  // Set before the header and footer are laid out, so they show this page's number.
  m_context.pageNumber = m_pages.pageCount();
  const QSizeF sheet = m_pages.paperSize();
  // The background is the first item, so it is drawn under everything else.
  if (!m_report.background.isNull())
    page.items.push_back(
        ImageRun{QRectF(QPointF(0, 0), sheet), m_pages.addImage(m_report.background)});
  const PageMargins& m = m_report.margins;
  const BandLayout header = layoutBand(m_report.header, m_context);
  header.drawOn(m_pages.lastPage(), QPointF(m.left, m.top));
  // The footer's height sets the body's bottom, and the footer is drawn just above the bottom
  // margin.
  const BandLayout footer = layoutBand(m_report.footer, m_context);
  m_bodyTop = m.top + header.height();
  m_bodyBottom = sheet.height() - m.bottom - footer.height();
  footer.drawOn(m_pages.lastPage(), QPointF(m.left, m_bodyBottom));
  m_cursor = m_bodyTop;
  m_bodyEmpty = true;
}

void PageBuilder::put(const BandLayout& band, double height) {
  band.drawOn(m_pages.lastPage(), QPointF(m_report.margins.left, m_cursor));
  m_cursor += height;
  m_bodyEmpty = false;
}

void PageBuilder::place(const Band& band) {
  if (!m_pageOpen) startPage();
  // A band that asks for a new page gets one only when the body already holds something, so no
  // blank page is left behind.
  if (band.startsNewPage && !m_bodyEmpty) startPage();
  BandLayout layout = layoutBand(band, m_context);
  for (;;) {
    const double room = m_bodyBottom - m_cursor;
    // kMmEpsilon absorbs rounding, so a band that fits exactly is not pushed to the next page.
    if (layout.height() <= room + kMmEpsilon) {
      put(layout, layout.height());
      return;
    }
    // Moving the band to a fresh page is tried only when this page has content; an empty page
    // offers no more room.
    if (!m_bodyEmpty && layout.height() <= bodyHeight() + kMmEpsilon) {
      // It fits on a page of its own: laid out again there, for the page
      // number it may show.
      startPage();
      layout = layoutBand(band, m_context);
      continue;
    }
    // A cut at or near zero means no top part of the band fits in room.
    double cut = layout.cutAtOrAbove(room);
    if (cut <= kMmEpsilon) {
      if (!m_bodyEmpty) {
        startPage();
        continue;
      }
      // Nothing at its top fits even an empty page: that part overflows
      // the page rather than be lost or tried again forever.
      cut = layout.cutAtOrBelow(room);
      // With no usable cut, or only one at the very end, the whole band is put here and runs past
      // the body's bottom.
      if (cut <= kMmEpsilon || cut >= layout.height() - kMmEpsilon) {
        put(layout, layout.height());
        return;
      }
    }
    BandLayout rest = layout.splitAt(cut);
    put(layout, cut);
    // The band did not fit, but nothing is drawn past the cut. The page is treated as full, so the
    // next band starts on a new page.
    if (rest.empty()) {
      m_cursor = std::max(m_cursor, m_bodyBottom);
      return;
    }
    startPage();
    layout = std::move(rest);
  }
}

void PageBuilder::finish() {
  // A report with no bands still gets one page, with its background, header and footer.
  if (!m_pageOpen) startPage();
  m_finished = true;
}

}  // namespace etq
