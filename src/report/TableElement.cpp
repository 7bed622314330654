#include "report/TableElement.h"

#include <algorithm>
#include <numeric>

#include "engine/Errors.h"
#include "report/BandLayout.h"
#include "report/LayoutContext.h"

namespace etq {

namespace {

// Where a table's rows and columns fall, in millimetres.
struct Grid {
  std::vector<double> columnX;  // left edge of each column
  double width = 0;
  double headerHeight = 0;
  std::vector<double> rowTop;  // top of each row; one more entry: the bottom
};

const TableSpan* spanOf(const std::vector<TableSpan>& spans, int column, int row) {
  for (const TableSpan& s : spans)
    if (s.column == column && row >= s.firstRow && row <= s.lastRow) return &s;
  return nullptr;
}

}  // namespace

TableElement::TableElement() { headerFont.bold = true; }

double TableElement::layout(LayoutContext& context, BandLayout& out) const {
  const FontEntry& head = context.font(headerFont);
  const FontEntry& body = context.font(bodyFont);
  const int columnCount = static_cast<int>(columns.size());
  const int rowCount = static_cast<int>(rows.size());
  for (const TableSpan& s : spans)
    if (s.firstRow < 0 || s.lastRow >= rowCount || s.firstRow > s.lastRow || s.column < 0 ||
        s.column >= columnCount)
      throw Error("A table span lies outside its table");

  auto cellLines = [&](const QString& text, int column, const FontEntry& f) {
    const TableColumn& c = columns[static_cast<size_t>(column)];
    return breakLines(text, f, std::max(0.0, c.width - 2 * padding), c.align, true);
  };
  auto cellText = [&](int row, int column) -> QString {
    const auto& cells = rows[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : QString();
  };
  auto textHeight = [&](size_t lineCount, const FontEntry& f) {
    return static_cast<double>(std::max<size_t>(lineCount, 1)) * f.lineSpacing + 2 * padding;
  };

  Grid g;
  double x = left;
  for (const TableColumn& c : columns) {
    g.columnX.push_back(x);
    x += c.width;
  }
  g.width = x - left;
  const bool hasHeader = std::any_of(columns.begin(), columns.end(),
                                     [](const TableColumn& c) { return !c.title.isEmpty(); });
  std::vector<std::vector<TextLine>> headerLines;
  for (int c = 0; c < columnCount && hasHeader; ++c) {
    headerLines.push_back(cellLines(columns[static_cast<size_t>(c)].title, c, head));
    g.headerHeight = std::max(g.headerHeight, textHeight(headerLines.back().size(), head));
  }

  std::vector<double> rowHeight(static_cast<size_t>(rowCount), textHeight(1, body));
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < columnCount; ++c)
      if (!spanOf(spans, c, r))
        rowHeight[static_cast<size_t>(r)] =
            std::max(rowHeight[static_cast<size_t>(r)],
                     textHeight(cellLines(cellText(r, c), c, body).size(), body));
  for (const TableSpan& s : spans) {
    const double needed = textHeight(cellLines(s.text, s.column, body).size(), body);
    const double available =
        std::accumulate(rowHeight.begin() + s.firstRow, rowHeight.begin() + s.lastRow + 1, 0.0);
    if (needed > available) rowHeight[static_cast<size_t>(s.lastRow)] += needed - available;
  }
  g.rowTop.push_back(top + g.headerHeight);
  for (double h : rowHeight) g.rowTop.push_back(g.rowTop.back() + h);
  const double bottom = g.rowTop.back();

  auto drawCell = [&](const std::vector<TextLine>& lines, int column, double cellTop,
                      const FontEntry& f) {
    double y = cellTop + padding;
    for (const TextLine& line : lines) {
      if (!line.text.isEmpty())
        out.addWhole(TextRun{QPointF(g.columnX[static_cast<size_t>(column)] + padding + line.x,
                                     y + f.ascent),
                             line.text, f.index, QRectF()},
                     y, y + f.lineSpacing);
      y += f.lineSpacing;
    }
  };
  // A rule across the table at `y`, leaving out the columns where a span
  // goes on below it.
  auto rule = [&](double y, int rowAbove) {
    int c = 0;
    while (c < columnCount) {
      auto open = [&](int col) {
        const TableSpan* s = rowAbove >= 0 ? spanOf(spans, col, rowAbove) : nullptr;
        return !s || s->lastRow == rowAbove;
      };
      if (!open(c)) {
        ++c;
        continue;
      }
      const double from = g.columnX[static_cast<size_t>(c)];
      while (c < columnCount && open(c)) ++c;
      const double to = c < columnCount ? g.columnX[static_cast<size_t>(c)] : left + g.width;
      out.addRule(LineRun{QLineF(from, y, to, y), ruleWeightPt}, y);
    }
  };

  if (hasHeader) {
    for (int c = 0; c < columnCount; ++c)
      drawCell(headerLines[static_cast<size_t>(c)], c, top, head);
    if (rowCount > 0) rule(g.rowTop[0], -1);
  }
  // Row by row, cells left to right, a span with its first row: text read
  // in drawing order (copied from a PDF, or read aloud) follows the table.
  for (int r = 0; r < rowCount; ++r) {
    const double rowTop = g.rowTop[static_cast<size_t>(r)];
    for (int c = 0; c < columnCount; ++c) {
      const TableSpan* s = spanOf(spans, c, r);
      if (!s)
        drawCell(cellLines(cellText(r, c), c, body), c, rowTop, body);
      else if (s->firstRow == r)
        drawCell(cellLines(s->text, c, body), c, rowTop, body);
    }
    if (r + 1 < rowCount) rule(g.rowTop[static_cast<size_t>(r) + 1], r);
    out.keepTogether(rowTop, g.rowTop[static_cast<size_t>(r) + 1]);
  }
  for (const TableSpan& s : spans)
    out.keepTogether(g.rowTop[static_cast<size_t>(s.firstRow)],
                     g.rowTop[static_cast<size_t>(s.lastRow) + 1]);
  if (hasHeader) out.keepTogether(top, rowCount > 0 ? g.rowTop[1] : g.rowTop[0]);
  out.addCuttable(BoxRun{QRectF(left, top, g.width, bottom - top), frameWeightPt}, top, bottom);
  return bottom - top;
}

}  // namespace etq
