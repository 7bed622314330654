#pragma once

#include <QString>
#include <vector>

#include "report/Element.h"
#include "report/ReportFont.h"
#include "report/TextLines.h"

namespace etq {

struct TableColumn {
  QString title;
  double width = 0;
  TextAlign align = TextAlign::Left;
};

// One text over the cells of `column` from `firstRow` to `lastRow`
// (0-based, inclusive); the cells it covers are not printed and the rules
// between those rows stop at the column.
struct TableSpan {
  int column = 0;
  int firstRow = 0;
  int lastRow = 0;
  QString text;
};

// A table drawn as a frame with a rule under the header and under each
// row. Cell texts wrap at words within their column; a row is as tall as
// its tallest cell. Cells are drawn row by row, left to right, a span's
// text with its first row, so text taken in drawing order reads the table
// row by row. The element stretches: the band grows with the table,
// and a table taller than what is left of a page goes on over the next
// pages between two rows (a header and its first row stay together).
class TableElement : public Element {
 public:
  TableElement();

  std::vector<TableColumn> columns;
  std::vector<std::vector<QString>> rows;
  std::vector<TableSpan> spans;
  ReportFont headerFont;
  ReportFont bodyFont;
  double padding = 1.0;  // mm between a cell's edges and its text
  double frameWeightPt = 0.75;
  double ruleWeightPt = 0.5;

  double layout(LayoutContext& context, BandLayout& out) const override;
  bool stretches() const override { return true; }
};

}  // namespace etq
