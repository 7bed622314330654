#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>
#include <QTimer>
#include <exception>
#include <memory>

namespace etq {

class PageList;
class ReportGenerator;
struct Report;

// The screen device of the report engine: shows one page of a report at a
// time on a dark background with 30 pixels of dead space around it, at
// page width, whole page or a percentage of its real size, with scroll
// bars over the page.
//
// Built on a scroll area of page pictures rather than QPrintPreviewWidget:
// that widget paints every page into a printer picture before it shows
// the first (a report of hundreds of pages would keep the user waiting),
// and its scroll bars and page margins are private, while the keys of the
// preview window move over the scroll bars of one page.
//
// generate() lays out the first page at once and the rest from the event
// loop, a slice at a time, reporting progress in status(); asking for a
// page not made yet (the last one, say) makes the pages up to it first.
// It holds only the pages near the one on screen, whatever the length of
// the report: going back to a page it dropped lays the report out again
// up to that page (with the same print date), without keeping the pages
// before it.
// Public functions throw what the engine throws; a failure while
// generating from the event loop stops the generation and is handed to
// generationFailed() instead, never to Qt's event loop. It does not own
// the report, which must outlive it or be detached with setReport(nullptr).
class ReportViewer : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class ZoomMode { PageWidth, WholePage, Percentage };
  static constexpr int kDeadSpace = 30;
  static constexpr int kLineIncrement = 20;
  // Pages held on each side of the one on screen.
  static constexpr int kPagesAround = 16;

  explicit ReportViewer(QWidget* parent = nullptr);
  ~ReportViewer() override;

  // Shows nothing until generate(); drops the pages of an earlier report.
  void setReport(Report* report);
  Report* report() const { return m_report; }

  void generate();
  bool generating() const;
  // Pages that can be shown so far, and all of them once generated.
  int pageCount() const;
  // The pages held: the one on screen and those near it.
  const PageList* pages() const;
  // The page on screen, from 1; 0 before the first page exists.
  int absolutePageNo() const { return m_page + 1; }

  void firstPage();
  void priorPage();
  void nextPage();
  void lastPage();
  // A page past the end shows the last page, one before the first the
  // first page.
  void gotoPage(int absolutePage);

  void setZoomMode(ZoomMode mode);
  void setZoomPercentage(int percent);
  ZoomMode zoomMode() const { return m_zoomMode; }
  int zoomPercentage() const { return m_zoomPercent; }
  // The page's scale on screen, and where it is drawn in the viewport.
  double pixelsPerMm() const;
  QRect pageRect() const;

  QString status() const { return m_status; }

  // Prints the report as its print settings ask (print dialog, printer or
  // file), generating the remaining pages first. False when cancelled.
  bool print();

 signals:
  void pageChanged(int absolutePage);
  void statusChanged(const QString& status);
  void generationFailed(std::exception_ptr error);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void generateSlice();
  void finishGeneration();
  bool moreToLayOut() const;
  void layOutThrough(int index);
  void layOutAgainThrough(int index);
  void keepPagesAround(int index);
  void dropPages();
  void showPage(int index);
  void updateScrollBars();
  void updateStatus();
  void setStatus(const QString& status);
  QSize pagePixels() const;
  const QImage& pagePicture();

  Report* m_report = nullptr;
  std::unique_ptr<ReportGenerator> m_generator;
  QTimer m_slice;
  // The number of pages once a generation has reached the end; -1 before.
  int m_pageTotal = -1;
  int m_page = -1;
  ZoomMode m_zoomMode = ZoomMode::PageWidth;
  int m_zoomPercent = 100;
  QString m_status = QStringLiteral("...");
  QImage m_picture;
  int m_picturePage = -1;
  double m_pictureScale = 0;
};

}  // namespace etq
