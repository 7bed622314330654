/*
 * A scroll area that shows one page of a report at a time while the remaining pages are generated
 * in the background. generate() builds the first page at once, then a zero-interval single-shot
 * timer runs generateSlice again and again, each slice stepping the generator for about 25 ms
 * before the event loop runs. Moving past the generated pages forces generation up to that page,
 * and lastPage and print finish it. The current page is rendered into an image cached per page and
 * scale, which paintEvent draws at pageRect with a shadow and a frame.
 */
#include "report/viewer/ReportViewer.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "report/DisplayList.h"
#include "report/PagePainter.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/Units.h"
#include "report/viewer/PrinterOutput.h"

namespace etq {

namespace {

// How long one slice of background generation may keep the event loop.
constexpr int kSliceMs = 25;
constexpr double kSmallestScale = 0.05;

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  // Each slice restarts the timer itself, so slices never pile up and queued input runs between
  // them.
  m_slice.setSingleShot(true);
  m_slice.setInterval(0);
  connect(&m_slice, &QTimer::timeout, this, &ReportViewer::generateSlice);
  verticalScrollBar()->setSingleStep(kLineIncrement);
  horizontalScrollBar()->setSingleStep(kLineIncrement);
}

ReportViewer::~ReportViewer() = default;

// Drops any generator and cached picture. Nothing is generated until generate() or print() is
// called.
void ReportViewer::setReport(Report* report) {
  m_slice.stop();
  m_generator.reset();
  m_report = report;
  m_page = -1;
  m_picture = QImage();
  m_picturePage = -1;
  setStatus(QStringLiteral("..."));
  updateScrollBars();
  viewport()->update();
}

// The first page is built before returning so it can show at once. An exception there clears the
// viewer and is rethrown to the caller, whereas failures in later slices are signalled instead.
void ReportViewer::generate() {
  if (!m_report) return;
  m_slice.stop();
  m_page = -1;
  m_picturePage = -1;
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

bool ReportViewer::generating() const { return m_generator && !m_generator->finished(); }

int ReportViewer::pageCount() const { return m_generator ? m_generator->completePages() : 0; }

const PageList* ReportViewer::pages() const {
  return m_generator ? &m_generator->pages() : nullptr;
}

// step() returning false ends the loop, as does the 25 ms limit, which is checked only after each
// step, so one long step can overrun it.
void ReportViewer::generateSlice() {
  if (!generating()) return;
  try {
    QElapsedTimer clock;
    clock.start();
    while (m_generator->step() && clock.elapsed() < kSliceMs) {
    }
  } catch (...) {
    dropPages();
    // The failure is handed on as an exception_ptr rather than thrown out of the timer callback
    // into the event loop.
    emit generationFailed(std::current_exception());
    return;
  }
  updateStatus();
  if (generating()) m_slice.start();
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

// Generates every remaining page in one blocking call. The status is updated, but the page shown
// stays the same.
void ReportViewer::finishGeneration() {
  if (!generating()) return;
  m_slice.stop();
  m_generator->generateAll();
  updateStatus();
}

void ReportViewer::firstPage() { gotoPage(1); }

void ReportViewer::priorPage() { gotoPage(absolutePageNo() - 1); }

void ReportViewer::nextPage() { gotoPage(absolutePageNo() + 1); }

void ReportViewer::lastPage() {
  finishGeneration();
  gotoPage(pageCount());
}

// Pages not generated yet are produced on demand, blocking until absolutePage exists or generation
// ends, and exceptions from that reach the caller. The target is then clamped, so asking for page
// 50 of a 30-page report shows page 30.
void ReportViewer::gotoPage(int absolutePage) {
  if (!m_generator) return;
  if (absolutePage > pageCount() && generating()) {
    m_generator->generateUntil(absolutePage);
    updateStatus();
  }
  if (pageCount() == 0) return;
  showPage(std::clamp(absolutePage, 1, pageCount()) - 1);
}

// Scroll positions reset only when the page actually changes, but pageChanged is emitted every
// time. While generation runs, the status keeps its progress text.
void ReportViewer::showPage(int index) {
  if (pageCount() == 0) return;
  const bool moved = index != m_page;
  m_page = index;
  if (moved) {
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

// In percentage mode, the pixels per mm of the screen's logical DPI are scaled by the percentage.
// The other modes fit the page width inside the viewport, less kDeadSpace on both sides, and
// WholePage fits the height as well.
double ReportViewer::pixelsPerMm() const {
  const QSizeF paper = m_report ? m_report->pageSize() : QSizeF(210, 297);
  if (m_zoomMode == ZoomMode::Percentage)
    return etq::pixelsPerMm(logicalDpiX()) * m_zoomPercent / 100.0;
  const QSize area = maximumViewportSize();
  const double room = 2.0 * kDeadSpace;
  double scale = (area.width() - room) / paper.width();
  if (m_zoomMode == ZoomMode::WholePage) {
    scale = std::min(scale, (area.height() - room) / paper.height());
  } else if (paper.height() * scale + room > area.height()) {
    // The vertical scroll bar will show and take its width from the page.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    scale = (area.width() - bar - room) / paper.width();
  }
  // The 0.05 floor keeps a tiny or hidden viewport from producing a zero or negative scale.
  return std::max(scale, kSmallestScale);
}

QSize ReportViewer::pagePixels() const {
  const QSizeF paper = m_report ? m_report->pageSize() : QSizeF(210, 297);
  const QSizeF size = paper * pixelsPerMm();
  // Each side is rounded and kept at least 1 pixel, so the page image is never empty.
  return QSize(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
}

// A page that fits across the viewport with both margins is centred and ignores the horizontal
// bar; a wider one scrolls, starting kDeadSpace in. Vertically, the page always scrolls from
// kDeadSpace.
QRect ReportViewer::pageRect() const {
  const QSize page = pagePixels();
  const QSize area = viewport()->size();
  const int x = page.width() + 2 * kDeadSpace <= area.width()
                    ? (area.width() - page.width()) / 2
                    : kDeadSpace - horizontalScrollBar()->value();
  const int y = kDeadSpace - verticalScrollBar()->value();
  return QRect(QPoint(x, y), page);
}

// The range is how far the page plus both margins overflows the viewport: a 900-pixel page with
// 20-pixel margins in a 700-pixel view scrolls from 0 to 240.
void ReportViewer::updateScrollBars() {
  const QSize page = pagePixels();
  const QSize area = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kDeadSpace - area.width()));
  horizontalScrollBar()->setPageStep(area.width());
  verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * kDeadSpace - area.height()));
  verticalScrollBar()->setPageStep(area.height());
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// pageRect reads the bar values itself, so a repaint is all that scrolling needs, and the
// viewport's contents are not shifted.
void ReportViewer::scrollContentsBy(int, int) { viewport()->update(); }

// The page is rendered again only when its index or the scale differs from the cached one, as
// after a zoom or a resize. Setting m_picturePage to -1 invalidates the cache. This needs a
// generator and a valid m_page, which paintEvent checks first.
const QImage& ReportViewer::pagePicture() {
  const double scale = pixelsPerMm();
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
  if (!m_generator || m_page < 0) return;
  const QRect page = pageRect();
  // The shadow is the page rectangle shifted 3 pixels down and right. It is drawn first, so the
  // image covers all of it but its edges.
  painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
  painter.drawImage(page.topLeft(), pagePicture());
  painter.setPen(palette().color(QPalette::Shadow));
  // A stroked QRect spans its size plus the pen width, so moving only the top-left corner gives a
  // frame one pixel outside the image on every side.
  painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

// While generation runs, the number shown is that of the page in progress, one past the complete
// pages.
void ReportViewer::updateStatus() {
  if (!m_generator) return;
  if (m_generator->finished())
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
  else
    setStatus(QStringLiteral("Gerando página %1...").arg(pageCount() + 1));
}

// Emits only on a change, so slices that leave the text the same send no signal.
void ReportViewer::setStatus(const QString& status) {
  if (status == m_status) return;
  m_status = status;
  emit statusChanged(status);
}

// Works even when nothing was generated yet: a new generator is built and finished, and the first
// page is shown so a current page can be passed on.
bool ReportViewer::print() {
  if (!m_report) return false;
  if (!m_generator) {
    m_generator = std::make_unique<ReportGenerator>(*m_report);
    m_page = -1;
  }
  finishGeneration();
  if (m_page < 0) showPage(0);
  return printPages(*m_report, m_generator->pages(), this, absolutePageNo());
}

}  // namespace etq
