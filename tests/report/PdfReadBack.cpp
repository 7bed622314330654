/*
 * Helpers that read a PDF back through poppler's command-line tools (pdfinfo, pdftotext, pdffonts,
 * pdfimages, pdftoppm) and through its raw bytes, and that list the texts of generated pages.
 * Every tool call goes through `run`, with the path single-quoted for the shell and stderr merged
 * into the output, so a tool's complaint shows up in the returned text or in the thrown message.
 * Sizes in points, pixels or image resolution are converted to millimetres. Only `pdfOf` writes a
 * file; the others only read the one at the path.
 */
#include "PdfReadBack.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "report/DisplayList.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"

namespace etq::test {

std::string pdfOf(Report& report, const std::string& path) {
  // The report's document name becomes the PDF's title argument.
  writePdf(*generateReport(report), QString::fromStdString(path), report.documentName);
  return path;
}

namespace {

std::string quoted(const std::string& path) {
  std::string q = "'";
  // Each embedded quote closes the quoting, adds an escaped quote and reopens it, so `a'b` becomes
  // `'a'\''b'`.
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string run(const std::string& command) {
  // `pclose` is the deleter, so the pipe is closed and the child waited for on every return or
  // throw.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

std::string pdfInfo(const std::string& path) { return run("pdfinfo " + quoted(path) + " 2>&1"); }

}  // namespace

int pdfPageCount(const std::string& path) {
  std::smatch m;
  const std::string info = pdfInfo(path);
  if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")))
    throw std::runtime_error("pdfinfo: " + info);
  // A PDF that pdfinfo cannot read has no "Pages:" line, so the error text itself ends up in the
  // exception.
  return std::stoi(m[1]);
}

QSizeF pdfPageSizeMm(const std::string& path) {
  std::smatch m;
  const std::string info = pdfInfo(path);
  if (!std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
    throw std::runtime_error("pdfinfo: " + info);
  // 72 points per inch, so an A4 width of 595.28 pts gives 210 mm.
  const double mmPerPoint = 25.4 / 72;
  return QSizeF(std::stod(m[1]) * mmPerPoint, std::stod(m[2]) * mmPerPoint);
}

std::string pdfPageText(const std::string& path, int page) {
  const std::string n = std::to_string(page);
  return run("pdftotext -layout -enc UTF-8 -f " + n + " -l " + n + " " + quoted(path) + " - 2>&1");
}

std::string pdfRawText(const std::string& path, int first, int last) {
  std::string range = " -f " + std::to_string(first);
  // With `last` at 0 no `-l` is passed, and pdftotext reads to the last page.
  if (last > 0) range += " -l " + std::to_string(last);
  return run("pdftotext -raw -enc UTF-8" + range + " " + quoted(path) + " - 2>&1");
}

std::vector<PdfWord> pdfWords(const std::string& path, int page) {
  const std::string n = std::to_string(page);
  const std::string html =
      run("pdftotext -bbox -enc UTF-8 -f " + n + " -l " + n + " " + quoted(path) + " - 2>&1");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
      "([^<]*)</word>");
  const double mmPerPoint = 25.4 / 72;
  std::vector<PdfWord> words;
  for (const std::string& line : linesOf(html)) {
    std::smatch m;
    // Lines other than `<word>` elements (page, head, doc tags) do not match and are skipped.
    if (!std::regex_search(line, m, word)) continue;
    words.push_back({m[5], QRectF(QPointF(std::stod(m[1]), std::stod(m[2])) * mmPerPoint,
                                  QPointF(std::stod(m[3]), std::stod(m[4])) * mmPerPoint)});
  }
  return words;
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream of object `id`: its dictionary and its data.
std::pair<std::string, std::string> streamObject(const std::string& pdf, const std::string& id) {
  // An object header is looked for at the start of a line, as `id 0 obj`, so only generation 0 is
  // found.
  const size_t at = pdf.find("\n" + id + " 0 obj\n");
  const size_t data = pdf.find(">>\nstream\n", at);
  if (at == std::string::npos || data == std::string::npos)
    throw std::runtime_error("no stream object " + id);
  const std::string dictionary = pdf.substr(at, data - at);
  const size_t length = dictionary.find("/Length ");
  if (length == std::string::npos) throw std::runtime_error("object " + id + " has no length");
  // `data + 10` skips the 10 characters of ">>\nstream\n", `length + 8` skips "/Length ", and
  // `stoul` stops at the first non-digit after the number.
  return {dictionary, pdf.substr(data + 10, std::stoul(dictionary.substr(length + 8)))};
}

}  // namespace

std::vector<std::string> pdfPageContents(const std::string& path) {
  const std::string pdf = fileBytes(path);
  const std::string key = "/Contents ";
  std::vector<std::string> contents;
  for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    const size_t start = at + key.size();
    // The id is the text up to the next space, so "/Contents 7 0 R" gives "7".
    const std::string id = pdf.substr(start, pdf.find(' ', start) - start);
    const auto [dictionary, data] = streamObject(pdf, id);
    if (dictionary.find("/FlateDecode") == std::string::npos) {
      contents.push_back(data);
      continue;
    }
    // qUncompress wants the length in front; it grows a short guess.
    QByteArray packed(4, '\0');
    // Qt reads the first four bytes as a big-endian length, so 0, 0, 1, 0 gives a guess of 256
    // bytes.
    packed[2] = 1;
    packed.append(data.data(), static_cast<qsizetype>(data.size()));
    const QByteArray inflated = qUncompress(packed);
    if (inflated.isNull())
      throw std::runtime_error("the content of object " + id + " does not inflate");
    // A blank page's stream inflates to an empty, non-null array, so it is kept as "".
    contents.push_back(inflated.toStdString());
  }
  return contents;
}

std::string pdfFonts(const std::string& path) { return run("pdffonts " + quoted(path) + " 2>&1"); }

std::vector<PdfImage> pdfImages(const std::string& path) {
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
  const std::regex row(
      "^\\s*(\\d+)\\s+\\d+\\s+\\S+\\s+(\\d+)\\s+(\\d+)(?:\\s+\\S+){7}\\s+(\\d+)\\s+(\\d+)\\s");
  std::vector<PdfImage> images;
  for (const std::string& line : linesOf(run("pdfimages -list " + quoted(path) + " 2>&1"))) {
    std::smatch m;
    // Header and separator lines do not start with a page number and are skipped.
    if (!std::regex_search(line, m, row)) continue;
    const double mmPerInch = 25.4;
    // Printed size is pixels times 25.4 over pixels per inch: 300 px at 150 ppi is 50.8 mm.
    images.push_back({std::stoi(m[1]), QSizeF(std::stod(m[2]) * mmPerInch / std::stod(m[4]),
                                              std::stod(m[3]) * mmPerInch / std::stod(m[5]))});
  }
  return images;
}

QImage pdfPageImage(const std::string& path, int page, int dpi) {
  const std::string n = std::to_string(page);
  const std::string pgm = run("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + n + " -l " + n +
                              " -singlefile " + quoted(path) + " 2>/dev/null");
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(pgm.data()),
                                        static_cast<int>(pgm.size()), "PGM")
                           .convertToFormat(QImage::Format_Grayscale8);
  // Anything pdftoppm could not render leaves no valid PGM data, and the image is null.
  if (image.isNull()) throw std::runtime_error("pdftoppm could not render page " + n);
  return image;
}

QRectF pdfInkBoundsMm(const std::string& path, int page) {
  constexpr int kDpi = 150;
  const QImage image = pdfPageImage(path, page, kDpi);
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // Grey values of 200 or more out of 255 count as paper, so faint anti-aliasing at glyph
      // edges is left out.
      if (row[x] >= 200) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No dark pixel was found: a blank page gives an empty rectangle.
  if (right < 0) return QRectF();
  const double mmPerPixel = 25.4 / kDpi;
  // The `+ 1` counts the last dark pixel's own width; at 150 dpi one pixel is about 0.17 mm.
  return QRectF(left * mmPerPixel, top * mmPerPixel, (right + 1 - left) * mmPerPixel,
                (bottom + 1 - top) * mmPerPixel);
}

std::vector<PlacedText> textsOn(const PageList& pages, int index) {
  std::vector<PlacedText> texts;
  for (const DrawItem& item : pages.page(index).items)
    if (const auto* run = std::get_if<TextRun>(&item)) texts.push_back({run->text, run->origin});
  return texts;
}

QString joinedText(const PageList& pages, int index) {
  QStringList parts;
  for (const PlacedText& t : textsOn(pages, index)) parts << t.text;
  return parts.join(u' ');
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line without a newline is still returned, and a trailing newline adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace etq::test
