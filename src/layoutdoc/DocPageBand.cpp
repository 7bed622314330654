/*
 * Turns one DocPage into report elements on a band. layOutLines stacks the page's lines down from
 * 10 mm and returns where the table starts; layOutDocPage then adds one table there, with columns,
 * rows and spanning notes taken from the page. Labels start 12 mm from the left and run to 12 mm
 * from the right. The column widths of the pages shown add up to 186 mm, which is the same width.
 * Only cell texts get the CNPJ mark replaced.
 */
#include "layoutdoc/DocPageBand.h"

#include "report/Band.h"
#include "report/TableElement.h"

namespace etq::layoutdoc {
namespace {

constexpr double kLeftMm = 12;
constexpr double kTitleTopMm = 10;
constexpr double kAfterTitleMm = 8;
constexpr double kLineStepMm = 4.6;
constexpr double kBeforeHeadingMm = 1.5;
constexpr double kBeforeTableMm = 2.5;
// Small enough that the longest page, 35 rows, fits the sheet.
constexpr double kCellPaddingMm = 0.7;

ReportFont tahoma(double points, bool bold) {
  ReportFont font;
  font.name = QStringLiteral("Tahoma");
  font.size = points;
  font.bold = bold;
  return font;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Places the lines from the top of the page; returns where the table goes.
double layOutLines(Band& band, std::span<const DocLine> lines) {
  // Traced for the shared intro plus its size line: title at 10, heading at 19.5, three body
  // lines, heading at 39.4, size line at 44, so the table top is 51.1 mm.
  double y = kTitleTopMm;
  bool first = true;
  for (const DocLine& line : lines) {
    // The extra gap goes only above a heading that follows another line.
    if (line.style == LineStyle::Heading && !first) y += kBeforeHeadingMm;
    first = false;
    switch (line.style) {
      case LineStyle::Title:
        band.addLabel(text(line.text), 0, y, kSheetWidthMm, tahoma(14, true), TextAlign::Center);
        y += kAfterTitleMm;
        break;
      case LineStyle::Heading:
        band.addLabel(text(line.text), kLeftMm, y, kSheetWidthMm - 2 * kLeftMm, tahoma(10, true));
        y += kLineStepMm;
        break;
      case LineStyle::Body:
        band.addLabel(text(line.text), kLeftMm, y, kSheetWidthMm - 2 * kLeftMm, tahoma(10, false));
        y += kLineStepMm;
        break;
    }
  }
  return y + kBeforeTableMm;
}

}  // namespace

void layOutDocPage(Band& band, const DocPage& page, const QString& cnpjDestinatario) {
  const double tableTop = layOutLines(band, page.lines);
  TableElement& table = band.addTable(kLeftMm, tableTop);
  table.headerFont = tahoma(10, true);
  table.bodyFont = tahoma(10, false);
  table.padding = kCellPaddingMm;
  for (const DocColumn& column : page.columns)
    table.columns.push_back({text(column.title), column.widthMm, TextAlign::Left});
  const QString mark = QString::fromLatin1(kCnpjDestinatarioMark);
  for (const DocRow& row : page.rows) {
    std::vector<QString> cells;
    // Only as many cells as the page has columns are read, so a three-column row's null fourth
    // cell is never touched.
    for (size_t c = 0; c < page.columns.size(); ++c)
      cells.push_back(text(row[c]).replace(mark, cnpjDestinatario));
    table.rows.push_back(std::move(cells));
  }
  for (const DocNote& note : page.notes)
    table.spans.push_back({note.column, note.firstRow, note.lastRow, text(note.text)});
  // The band ends where the table does, however tall it grows.
  band.height = tableTop;
}

}  // namespace etq::layoutdoc
