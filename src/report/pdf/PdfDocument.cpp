/*
 * Writes a PDF file page by page. The constructor reserves numbers for the catalog, the page tree
 * and one resource dictionary that every page shares. addPage writes each page's content stream
 * and page object at once. finish writes the fonts, the resources, the page tree, the catalog and
 * the info dictionary, then the cross references; it must follow the last addPage, because the
 * page tree lists only the pages added so far. Pictures are written once per image cache key.
 */
#include "report/pdf/PdfDocument.h"

#include <QImage>

#include "report/DisplayList.h"
#include "report/Units.h"
#include "report/pdf/PdfFonts.h"
#include "report/pdf/PdfObjects.h"
#include "report/pdf/PdfPageContent.h"

namespace etq {

namespace {

// The picture's colour and, when some of it is not opaque, its alpha, as
// rows of bytes without padding.
void pictureBytes(const QImage& source, std::string& rgb, std::string& alpha) {
  // ARGB32 is not premultiplied, so red, green and blue come out unscaled by the alpha.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  rgb.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 3);
  bool opaque = true;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      rgb += static_cast<char>(qRed(line[x]));
      rgb += static_cast<char>(qGreen(line[x]));
      rgb += static_cast<char>(qBlue(line[x]));
      alpha += static_cast<char>(qAlpha(line[x]));
      opaque = opaque && qAlpha(line[x]) == 255;
    }
  }
  // A fully opaque picture keeps no alpha, so no soft mask is written for it.
  if (opaque) alpha.clear();
}

}  // namespace

PdfDocument::PdfDocument(QIODevice& out, const QString& title)
    : m_writer(std::make_unique<PdfObjectWriter>(out)),
      m_fonts(std::make_unique<PdfFonts>(*m_writer)),
      m_title(title) {
  // Reserved first, so pages can name the page tree and the resources before finish writes them.
  m_catalog = m_writer->reserve();
  m_pageTree = m_writer->reserve();
  m_resources = m_writer->reserve();
}

PdfDocument::~PdfDocument() = default;

std::string PdfDocument::imageName(const PageList& pages, uint32_t index) {
  const QImage& image = pages.image(index);
  const auto found = m_images.find(image.cacheKey());
  // An image drawn again, on this page or another, reuses the object written the first time.
  if (found != m_images.end()) return found->second.first;
  std::string rgb, alpha;
  pictureBytes(image, rgb, alpha);
  const std::string size =
      " /Width " + std::to_string(image.width()) + " /Height " + std::to_string(image.height());
  const int object = m_writer->reserve();
  std::string entries =
      " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (!alpha.empty()) {
    // The alpha becomes a grey image that the colour image names as its soft mask.
    const int mask = m_writer->reserve();
    m_writer->writeStream(
        mask,
        " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
        alpha);
    entries += " /SMask " + std::to_string(mask) + " 0 R";
  }
  m_writer->writeStream(object, entries, rgb);
  // Names follow the count of pictures so far: the first is /Im0, the next /Im1.
  const std::string name = "/Im" + std::to_string(m_images.size());
  m_images.emplace(image.cacheKey(), std::make_pair(name, object));
  return name;
}

void PdfDocument::addPage(const PageList& pages, int index) {
  const std::string content = pdfPageContent(
      pages, index, *m_fonts, [&](uint32_t image) { return imageName(pages, image); });
  const int stream = m_writer->reserve(), page = m_writer->reserve();
  m_writer->writeStream(stream, "", content);
  // The media box is the paper in points: a 210 mm width gives 210 × 72 / 25.4, written as
  // 595.276.
  std::string dictionary =
      "<< /Type /Page /Parent " + std::to_string(m_pageTree) + " 0 R /MediaBox [0 0 ";
  // Each page on its own sheet: a report may turn its paper before it
  // lays out.
  appendNumber(dictionary, pages.paperSize().width() * kPointsPerMm);
  dictionary += ' ';
  appendNumber(dictionary, pages.paperSize().height() * kPointsPerMm);
  dictionary += "] /Resources " + std::to_string(m_resources) + " 0 R /Contents " +
                std::to_string(stream) + " 0 R >>";
  m_writer->beginObject(page);
  m_writer->write(dictionary);
  m_writer->endObject();
  m_pageObjects.push_back(page);
}

void PdfDocument::finish() {
  // Fonts go out only now, after every page has marked the glyphs it drew, so each subset holds
  // all of them.
  m_fonts->writeAll();
  std::string images;
  for (const auto& entry : m_images)
    images += entry.second.first + " " + std::to_string(entry.second.second) + " 0 R ";
  m_writer->beginObject(m_resources);
  m_writer->write("<< /ProcSet [/PDF /Text /ImageC] /Font << " + m_fonts->resourceEntries() +
                  ">> /XObject << " + images + ">> >>");
  m_writer->endObject();

  std::string kids;
  kids.reserve(m_pageObjects.size() * 10);
  // Page references in the order the pages were added, which is the order of the file's pages.
  for (int page : m_pageObjects) kids += std::to_string(page) + " 0 R ";
  m_writer->beginObject(m_pageTree);
  m_writer->write("<< /Type /Pages /Kids [" + kids + "] /Count " +
                  std::to_string(m_pageObjects.size()) + " >>");
  m_writer->endObject();

  m_writer->beginObject(m_catalog);
  m_writer->write("<< /Type /Catalog /Pages " + std::to_string(m_pageTree) + " 0 R >>");
  m_writer->endObject();

  const int info = m_writer->reserve();
  m_writer->beginObject(info);
  m_writer->write("<< /Title " + pdfTextString(m_title) + " /Creator " +
                  pdfTextString(QStringLiteral("Etiquetas")) + " >>");
  m_writer->endObject();
  // Writes the cross reference table, which throws if any reserved number was never written.
  m_writer->finish(m_catalog, info);
}

}  // namespace etq
