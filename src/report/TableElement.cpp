#include "report/TableElement.h"

#include <algorithm>
#include <numeric>

#include "base/Errors.h"
#include "report/BandLayout.h"
#include "report/LayoutContext.h"

namespace etq {

namespace {

const TableSpan* spanOf(const std::vector<TableSpan>& spans, int column, int row) {
  for (const TableSpan& s : spans)
    if (s.column == column && row >= s.firstRow && row <= s.lastRow) return &s;
  return nullptr;
}

// One layout of a table: where its columns and rows fall, in millimetres,
// then what it adds to the band, in drawing order.
class TableLayout {
 public:
  TableLayout(const TableElement& table, LayoutContext& context)
      : m_table(table),
        m_head(context.font(table.headerFont)),
        m_body(context.font(table.bodyFont)),
        m_columnCount(static_cast<int>(table.columns.size())),
        m_rowCount(static_cast<int>(table.rows.size())) {}

  // Adds the table to `out`; returns its height.
  double addTo(BandLayout& out) {
    checkSpans();
    placeColumns();
    measureHeader();
    placeRows(rowHeights());
    drawHeader(out);
    drawRows(out);
    keepPiecesTogether(out);
    const double bottom = m_rowTop.back();
    out.addCuttable(BoxRun{QRectF(m_table.left, m_table.top, m_width, bottom - m_table.top),
                           m_table.frameWeightPt},
                    m_table.top, bottom);
    return bottom - m_table.top;
  }

 private:
  void checkSpans() const {
    for (const TableSpan& s : m_table.spans)
      if (s.firstRow < 0 || s.lastRow >= m_rowCount || s.firstRow > s.lastRow || s.column < 0 ||
          s.column >= m_columnCount)
        throw Error("A table span lies outside its table");
  }

  std::vector<TextLine> cellLines(const QString& text, int column, const FontEntry& f) const {
    const TableColumn& c = m_table.columns[static_cast<size_t>(column)];
    const double padding = m_table.padding;
    return breakLines(text, f, std::max(0.0, c.width - 2 * padding), c.align, true);
  }

  // A row may hold fewer cells than the table has columns.
  QString cellText(int row, int column) const {
    const auto& cells = m_table.rows[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : QString();
  }

  double textHeight(size_t lineCount, const FontEntry& f) const {
    return static_cast<double>(std::max<size_t>(lineCount, 1)) * f.lineSpacing +
           2 * m_table.padding;
  }

  double columnX(int column) const { return m_columnX[static_cast<size_t>(column)]; }
  double rowTop(int row) const { return m_rowTop[static_cast<size_t>(row)]; }

  void placeColumns() {
    double x = m_table.left;
    for (const TableColumn& c : m_table.columns) {
      m_columnX.push_back(x);
      x += c.width;
    }
    m_width = x - m_table.left;
  }

  // A table has a header when any column has a title.
  void measureHeader() {
    m_hasHeader = std::any_of(m_table.columns.begin(), m_table.columns.end(),
                              [](const TableColumn& c) { return !c.title.isEmpty(); });
    for (int c = 0; c < m_columnCount && m_hasHeader; ++c) {
      m_headerLines.push_back(cellLines(m_table.columns[static_cast<size_t>(c)].title, c, m_head));
      m_headerHeight = std::max(m_headerHeight, textHeight(m_headerLines.back().size(), m_head));
    }
  }

  // Each row as tall as its tallest cell; a span taller than its rows
  // lengthens its last one.
  std::vector<double> rowHeights() const {
    std::vector<double> height(static_cast<size_t>(m_rowCount), textHeight(1, m_body));
    for (int r = 0; r < m_rowCount; ++r)
      for (int c = 0; c < m_columnCount; ++c)
        if (!spanOf(m_table.spans, c, r))
          height[static_cast<size_t>(r)] =
              std::max(height[static_cast<size_t>(r)],
                       textHeight(cellLines(cellText(r, c), c, m_body).size(), m_body));
    for (const TableSpan& s : m_table.spans) {
      const double needed = textHeight(cellLines(s.text, s.column, m_body).size(), m_body);
      const double available =
          std::accumulate(height.begin() + s.firstRow, height.begin() + s.lastRow + 1, 0.0);
      if (needed > available) height[static_cast<size_t>(s.lastRow)] += needed - available;
    }
    return height;
  }

  void placeRows(const std::vector<double>& heights) {
    m_rowTop.push_back(m_table.top + m_headerHeight);
    for (double h : heights) m_rowTop.push_back(m_rowTop.back() + h);
  }

  void drawCell(BandLayout& out, const std::vector<TextLine>& lines, int column, double cellTop,
                const FontEntry& f) const {
    double y = cellTop + m_table.padding;
    for (const TextLine& line : lines) {
      if (!line.text.isEmpty())
        out.addWhole(TextRun{QPointF(columnX(column) + m_table.padding + line.x, y + f.ascent),
                             line.text, f.index, QRectF()},
                     y, y + f.lineSpacing);
      y += f.lineSpacing;
    }
  }

  // Whether the rule under `rowAbove` (-1: under the header) crosses
  // `column`: not where a span goes on below it.
  bool ruleCrosses(int column, int rowAbove) const {
    const TableSpan* s = rowAbove >= 0 ? spanOf(m_table.spans, column, rowAbove) : nullptr;
    return !s || s->lastRow == rowAbove;
  }

  // A rule across the table at `y`, in pieces between the spans it stops at.
  void drawRule(BandLayout& out, double y, int rowAbove) const {
    int c = 0;
    while (c < m_columnCount) {
      if (!ruleCrosses(c, rowAbove)) {
        ++c;
        continue;
      }
      const double from = columnX(c);
      while (c < m_columnCount && ruleCrosses(c, rowAbove)) ++c;
      const double to = c < m_columnCount ? columnX(c) : m_table.left + m_width;
      out.addRule(LineRun{QLineF(from, y, to, y), m_table.ruleWeightPt}, y);
    }
  }

  void drawHeader(BandLayout& out) const {
    if (!m_hasHeader) return;
    for (int c = 0; c < m_columnCount; ++c)
      drawCell(out, m_headerLines[static_cast<size_t>(c)], c, m_table.top, m_head);
    if (m_rowCount > 0) drawRule(out, rowTop(0), -1);
  }

  // Row by row, cells left to right, a span with its first row: text read
  // in drawing order (copied from a PDF, or read aloud) follows the table.
  void drawRows(BandLayout& out) const {
    for (int r = 0; r < m_rowCount; ++r) {
      for (int c = 0; c < m_columnCount; ++c) {
        const TableSpan* s = spanOf(m_table.spans, c, r);
        if (!s)
          drawCell(out, cellLines(cellText(r, c), c, m_body), c, rowTop(r), m_body);
        else if (s->firstRow == r)
          drawCell(out, cellLines(s->text, c, m_body), c, rowTop(r), m_body);
      }
      if (r + 1 < m_rowCount) drawRule(out, rowTop(r + 1), r);
      out.keepTogether(rowTop(r), rowTop(r + 1));
    }
  }

  // A page break never cuts a span, nor the header from its first row.
  void keepPiecesTogether(BandLayout& out) const {
    for (const TableSpan& s : m_table.spans)
      out.keepTogether(rowTop(s.firstRow), rowTop(s.lastRow + 1));
    if (m_hasHeader) out.keepTogether(m_table.top, m_rowCount > 0 ? rowTop(1) : rowTop(0));
  }

  const TableElement& m_table;
  const FontEntry& m_head;
  const FontEntry& m_body;
  const int m_columnCount;
  const int m_rowCount;
  std::vector<double> m_columnX;  // left edge of each column
  double m_width = 0;
  bool m_hasHeader = false;
  std::vector<std::vector<TextLine>> m_headerLines;
  double m_headerHeight = 0;
  std::vector<double> m_rowTop;  // top of each row; one more entry: the bottom
};

}  // namespace

TableElement::TableElement() { headerFont.bold = true; }

double TableElement::layout(LayoutContext& context, BandLayout& out) const {
  return TableLayout(*this, context).addTo(out);
}

}  // namespace etq
