#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

namespace etq {
class PageList;
struct Report;
}  // namespace etq

namespace etq::test {

// Writes the report's PDF to `path` and returns the path.
std::string pdfOf(Report& report, const std::string& path);

// What poppler reads from a PDF file.
int pdfPageCount(const std::string& path);
// The text of one page (1-based), laid out as on the page.
std::string pdfPageText(const std::string& path, int page);
// The page size in millimetres, as "pdfinfo" reports it.
QSizeF pdfPageSizeMm(const std::string& path);
// The text of pages `first` to `last` (1-based; 0: to the end) in the
// order it was drawn ("pdftotext -raw"), a form feed after each page.
std::string pdfRawText(const std::string& path, int first = 1, int last = 0);
// The words of one page (1-based) with their boxes in millimetres from
// the page's top left corner ("pdftotext -bbox"; &amp; and the like stay
// as written).
struct PdfWord {
  std::string text;
  QRectF box;
};
std::vector<PdfWord> pdfWords(const std::string& path, int page);
// The content stream of each page, inflated where it says FlateDecode.
// Throws when one does not inflate.
std::vector<std::string> pdfPageContents(const std::string& path);
// The output of "pdffonts".
std::string pdfFonts(const std::string& path);
// The pictures of a PDF file as "pdfimages -list" reports them: the page
// (1-based) and the size they print at, in millimetres.
struct PdfImage {
  int page;
  QSizeF sizeMm;
};
std::vector<PdfImage> pdfImages(const std::string& path);

// A page (1-based) as poppler renders it, in grey at `dpi`.
QImage pdfPageImage(const std::string& path, int page, int dpi);

// Where a page (1-based) is inked, in millimetres from the paper's top
// left corner: the bounds of every pixel darker than light grey with the
// page rendered by poppler in grey at 150 dpi (so to about 0.2 mm). An
// empty rectangle for a blank page.
QRectF pdfInkBoundsMm(const std::string& path, int page);

// The texts a generated page draws, in drawing order, with their baseline
// origins in millimetres.
struct PlacedText {
  QString text;
  QPointF origin;
};
std::vector<PlacedText> textsOn(const PageList& pages, int index);
// All the texts of a page joined by spaces.
QString joinedText(const PageList& pages, int index);

// The lines of `text`.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace etq::test
