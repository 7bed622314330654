#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace etq {

// What a generated page holds: a list of things to draw, in millimetres
// from the paper's top left corner. Every device (screen, printer, PDF)
// draws from these lists; nothing is laid out twice.

// One line of text, its baseline starting at `origin`. A text that must
// not pass its box carries the box as `clip` (null: drawn whole).
struct TextRun {
  QPointF origin;
  QString text;
  uint16_t font = 0;  // index in the page list's fonts
  QRectF clip;
};

struct LineRun {
  QLineF line;
  double widthPt = 0.75;
};

// An outlined rectangle.
struct BoxRun {
  QRectF rect;
  double penPt = 0.75;
};

struct ImageRun {
  QRectF rect;
  uint32_t image = 0;  // index in the page list's images
};

using DrawItem = std::variant<TextRun, LineRun, BoxRun, ImageRun>;

// The item moved by `offset` millimetres.
DrawItem translated(const DrawItem& item, QPointF offset);

struct Page {
  std::vector<DrawItem> items;
};

// The pages of one generation, with the fonts and pictures they share.
// Pages are appended while the report is generated; a viewer may show the
// first ones before the last exist. A writer that streams drops the pages
// it has written: they keep their numbers, and only the held ones can be
// read. Single-threaded.
class PageList {
 public:
  explicit PageList(QSizeF paperMm = QSizeF(210, 297));

  // The paper as it is drawn (width and height after the orientation).
  QSizeF paperSize() const { return m_paper; }

  // Every page appended, dropped ones included.
  int pageCount() const { return m_count; }
  bool holds(int index) const { return m_pages.count(index) != 0; }
  // Throws std::out_of_range for a page not held.
  const Page& page(int index) const { return m_pages.at(index); }
  Page& appendPage();
  Page& lastPage() { return m_pages.at(m_count - 1); }
  // Frees pages; the others keep their numbers.
  void dropPagesBefore(int index) { m_pages.erase(m_pages.begin(), m_pages.lower_bound(index)); }
  // Frees the pages before `end` that lie outside first..last, except
  // `keep`.
  void dropPagesOutside(int first, int last, int end, int keep = -1);
  int heldPageCount() const { return static_cast<int>(m_pages.size()); }

  // The same font or picture added twice gets the same index.
  uint16_t addFont(const QFont& font);
  const QFont& font(uint16_t index) const { return m_fonts.at(index); }
  uint32_t addImage(const QImage& image);
  const QImage& image(uint32_t index) const { return m_images.at(index); }

 private:
  QSizeF m_paper;
  std::map<int, Page> m_pages;
  int m_count = 0;
  std::vector<QFont> m_fonts;
  std::vector<QImage> m_images;
};

}  // namespace etq
