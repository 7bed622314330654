/*
 * Shows a report one page at a time while its ReportGenerator lays the pages out in slices from
 * the event loop. A single-shot zero-interval timer runs generateSlice, which steps the generator
 * for up to 25 ms and then drops pages far from the one on screen. m_pageTotal is fixed the first
 * time a generation reaches the end; until then pageCount() falls back to the pages completed so
 * far. Navigation lays out forward to the wanted page, or starts a new generator with the same
 * print date when that page was dropped. The page on screen is rendered into an image cached by
 * page and scale.
 */
#include "report_viewer/ReportViewer.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/Units.h"
#include "report_viewer/PrinterOutput.h"

namespace etq {

namespace {

// How long one slice of background generation may keep the event loop.
constexpr int kSliceMs = 25;
// The floor keeps the scale positive when the viewport is narrower than the 60 pixels of dead
// space.
constexpr double kSmallestScale = 0.05;

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  // Each slice restarts the timer itself, so the event loop runs between slices.
  m_slice.setSingleShot(true);
  m_slice.setInterval(0);
  connect(&m_slice, &QTimer::timeout, this, &ReportViewer::generateSlice);
  verticalScrollBar()->setSingleStep(kLineIncrement);
  horizontalScrollBar()->setSingleStep(kLineIncrement);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report* report) {
  // The timer is stopped and the generator dropped before the report changes, so no slice runs on
  // the old report.
  m_slice.stop();
  m_generator.reset();
  m_pageTotal = -1;
  m_report = report;
  m_page = -1;
  m_picture = QImage();
  m_picturePage = -1;
  setStatus(QStringLiteral("..."));
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::generate() {
  if (!m_report) return;
  m_slice.stop();
  m_page = -1;
  m_picturePage = -1;
  m_pageTotal = -1;
  // Each call starts a new generator, discarding the pages held and any known total.
  m_generator = std::make_unique<ReportGenerator>(*m_report);
  setStatus(QStringLiteral("Gerando página 1..."));
  try {
    m_generator->generateUntil(1);
  } catch (...) {
    dropPages();
    throw;
  }
  showPage(0);
  updateStatus();
  if (!m_generator->finished()) m_slice.start();
}

// Only a generation still counting toward the total is "generating". A generator made again after
// the total is known may be unfinished, but it gets no background slices.
bool ReportViewer::generating() const { return moreToLayOut() && m_pageTotal < 0; }

// A generation laid out again to show a dropped page stops there; the
// rest is laid out when asked for.
bool ReportViewer::moreToLayOut() const { return m_generator && !m_generator->finished(); }

int ReportViewer::pageCount() const {
  if (m_pageTotal >= 0) return m_pageTotal;
  return m_generator ? m_generator->completePages() : 0;
}

const PageList* ReportViewer::pages() const {
  return m_generator ? &m_generator->pages() : nullptr;
}

void ReportViewer::generateSlice() {
  if (!generating()) return;
  try {
    QElapsedTimer clock;
    clock.start();
    // The step is evaluated before the clock, so every slice makes at least one step even when it
    // is slow.
    while (m_generator->step() && clock.elapsed() < kSliceMs) {
    }
    // m_page is -1 before a page is shown, so the pages kept are those around index 0.
    keepPagesAround(std::max(m_page, 0));
  } catch (...) {
    dropPages();
    // The error is passed on as a signal, so it never reaches Qt's event loop.
    emit generationFailed(std::current_exception());
    return;
  }
  updateStatus();
  if (generating()) m_slice.start();
}

void ReportViewer::keepPagesAround(int index) {
  // The page on screen stays: it is painted from its display list.
  m_generator->dropPagesOutside(index - kPagesAround, index + kPagesAround, m_page);
  // The total is recorded only the first time a generation finishes; a later generation made again
  // leaves it unchanged.
  if (m_generator->finished() && m_pageTotal < 0) m_pageTotal = m_generator->completePages();
}

void ReportViewer::layOutThrough(int index) {
  // completePages() <= index means page index is not complete yet.
  while (moreToLayOut() && m_generator->completePages() <= index) {
    m_generator->step();
    // On the way, the last pages made are the ones to keep.
    if (m_generator->pages().heldPageCount() > 2 * kPagesAround + 2)
      keepPagesAround(std::min(index, m_generator->completePages() - 1));
  }
  keepPagesAround(std::min(index, m_generator->completePages() - 1));
}

void ReportViewer::layOutAgainThrough(int index) {
  // Whether the total is known is read before the generator is replaced.
  const bool counting = m_pageTotal < 0;
  m_slice.stop();
  auto again = std::make_unique<ReportGenerator>(*m_report);
  // The new generator keeps the print date, so pages made again match the ones shown before.
  again->setPrintDate(m_generator->printDate());
  m_generator = std::move(again);
  layOutThrough(index);
  // Background slices resume only while the total is still unknown.
  if (counting && generating()) m_slice.start();
}

// After a failure no part of the report stays on screen, where it could
// be taken for the whole.
void ReportViewer::dropPages() {
  m_slice.stop();
  m_generator.reset();
  m_page = -1;
  m_picturePage = -1;
  setStatus(QStringLiteral("Erro ao gerar o relatório"));
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::finishGeneration() {
  if (!moreToLayOut()) return;
  m_slice.stop();
  // The target stays kPagesAround + 1 below the int maximum, so index + kPagesAround in
  // keepPagesAround cannot overflow.
  layOutThrough(std::numeric_limits<int>::max() - kPagesAround - 1);
  updateStatus();
}

void ReportViewer::firstPage() { gotoPage(1); }

void ReportViewer::priorPage() { gotoPage(absolutePageNo() - 1); }

void ReportViewer::nextPage() { gotoPage(absolutePageNo() + 1); }

void ReportViewer::lastPage() {
  finishGeneration();
  gotoPage(pageCount());
}

void ReportViewer::gotoPage(int absolutePage) {
  if (!m_generator) return;
  // Page numbers start at 1 and indexes at 0; anything below 1 becomes index 0.
  const int wanted = std::max(absolutePage, 1) - 1;
  if (wanted >= m_generator->completePages() && moreToLayOut()) {
    layOutThrough(wanted);
    updateStatus();
  }
  if (pageCount() == 0) return;
  // A page past the end is clamped to the last page; its index is at most pageCount() - 1.
  const int index = std::min(wanted, pageCount() - 1);
  // A page that was dropped is made again by a new generation up to that index.
  if (!m_generator->pages().holds(index)) layOutAgainThrough(index);
  showPage(index);
}

void ReportViewer::showPage(int index) {
  if (pageCount() == 0) return;
  // Only a real page change trims the pages and resets the scroll bars; showing the same page
  // again just repaints and re-emits pageChanged.
  const bool moved = index != m_page;
  m_page = index;
  if (moved) {
    keepPagesAround(index);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    if (!generating()) updateStatus();
  }
  viewport()->update();
  emit pageChanged(absolutePageNo());
}

void ReportViewer::setZoomMode(ZoomMode mode) {
  m_zoomMode = mode;
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::setZoomPercentage(int percent) {
  m_zoomPercent = std::max(percent, 1);
  setZoomMode(ZoomMode::Percentage);
}

double ReportViewer::pixelsPerMm() const {
  // Without a report, a 210 × 297 mm paper size stands in for the page.
  const QSizeF paper = m_report ? m_report->pageSize() : QSizeF(210, 297);
  if (m_zoomMode == ZoomMode::Percentage)
    return etq::pixelsPerMm(logicalDpiX()) * m_zoomPercent / 100.0;
  const QSize area = maximumViewportSize();
  const double room = 2.0 * kDeadSpace;
  // Dead space is taken from both sides. For example, an 800-pixel-wide area on 210 mm paper gives
  // (800 - 60) / 210, about 3.52 pixels per mm.
  double scale = (area.width() - room) / paper.width();
  if (m_zoomMode == ZoomMode::WholePage) {
    scale = std::min(scale, (area.height() - room) / paper.height());
  } else if (paper.height() * scale + room > area.height()) {
    // The vertical scroll bar will show and take its width from the page.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    scale = (area.width() - bar - room) / paper.width();
  }
  return std::max(scale, kSmallestScale);
}

QSize ReportViewer::pagePixels() const {
  const QSizeF paper = m_report ? m_report->pageSize() : QSizeF(210, 297);
  const QSizeF size = paper * pixelsPerMm();
  // Each side is at least 1 pixel, so the image is never empty.
  return QSize(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
}

QRect ReportViewer::pageRect() const {
  const QSize page = pagePixels();
  const QSize area = viewport()->size();
  // The page is centred when it fits with its dead space; otherwise it follows the horizontal
  // scroll bar.
  const int x = page.width() + 2 * kDeadSpace <= area.width()
                    ? (area.width() - page.width()) / 2
                    : kDeadSpace - horizontalScrollBar()->value();
  const int y = kDeadSpace - verticalScrollBar()->value();
  return QRect(QPoint(x, y), page);
}

void ReportViewer::updateScrollBars() {
  const QSize page = pagePixels();
  const QSize area = viewport()->size();
  // The ranges cover the page plus dead space on both sides, minus what the viewport already
  // shows.
  horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kDeadSpace - area.width()));
  horizontalScrollBar()->setPageStep(area.width());
  verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * kDeadSpace - area.height()));
  verticalScrollBar()->setPageStep(area.height());
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// pageRect() reads the scroll bar values on each paint, so a repaint is all that scrolling needs.
void ReportViewer::scrollContentsBy(int, int) { viewport()->update(); }

const QImage& ReportViewer::pagePicture() {
  const double scale = pixelsPerMm();
  // The page is rendered again only when the page or the scale changes, so scrolling reuses the
  // cached image.
  if (m_picturePage != m_page || m_pictureScale != scale) {
    m_picture = renderPage(m_generator->pages(), m_page, scale, palette().color(QPalette::Base));
    m_picturePage = m_page;
    m_pictureScale = scale;
  }
  return m_picture;
}

void ReportViewer::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
  // A page that is not held leaves only the dark background.
  if (!m_generator || m_page < 0 || !m_generator->pages().holds(m_page)) return;
  const QRect page = pageRect();
  painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
  painter.drawImage(page.topLeft(), pagePicture());
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

void ReportViewer::updateStatus() {
  if (!m_generator) return;
  if (!generating())
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
  else
    setStatus(QStringLiteral("Gerando página %1...").arg(pageCount() + 1));
}

void ReportViewer::setStatus(const QString& status) {
  // The signal is emitted only when the text actually changes.
  if (status == m_status) return;
  m_status = status;
  emit statusChanged(status);
}

bool ReportViewer::print() {
  if (!m_report) return false;
  // print() works even before generate(); it makes a generator of its own.
  if (!m_generator) {
    m_generator = std::make_unique<ReportGenerator>(*m_report);
    m_page = -1;
  }
  // Finishing the generation first makes pageCount() the report's total.
  finishGeneration();
  if (m_page < 0) gotoPage(1);
  // A report short enough to be held whole prints the pages on screen; a
  // longer one is laid out again while it prints, a page at a time (this
  // generation has reached the end, so the query is free).
  if (m_generator->pages().heldPageCount() == pageCount())
    return printPages(*m_report, m_generator->pages(), this, absolutePageNo());
  return printReportPages(*m_report, this, pageCount(), absolutePageNo());
}

}  // namespace etq
