#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QIODevice;

namespace etq {

class PageList;
class PdfFonts;
class PdfObjectWriter;

// A PDF file written a page at a time: each page's content goes to the
// file when it is added, so what the writer holds does not grow with the
// pages (only a number per page). Fonts are embedded at the end, with the
// glyphs the pages drew. Text stays text: selectable, its fonts embedded.
// Failed writes throw IoError; the caller drops the file.
class PdfDocument {
 public:
  PdfDocument(QIODevice& out, const QString& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void addPage(const PageList& pages, int index);
  int pageCount() const { return static_cast<int>(m_pageObjects.size()); }
  // The fonts, the page tree and the cross references.
  void finish();

 private:
  std::string imageName(const PageList& pages, uint32_t image);

  std::unique_ptr<PdfObjectWriter> m_writer;
  std::unique_ptr<PdfFonts> m_fonts;
  QString m_title;
  int m_catalog = 0;
  int m_pageTree = 0;
  int m_resources = 0;
  std::vector<int> m_pageObjects;
  // Pictures already in the file, by their image's cache key.
  std::map<qint64, std::pair<std::string, int>> m_images;
};

}  // namespace etq
