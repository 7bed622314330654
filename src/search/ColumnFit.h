#pragma once

#include <vector>

namespace etq {

class DataGrid;

// What one column of a pick list needs, in pixels: room for its title and
// for its widest value, and whether it takes the room left over (a text
// column, such as a name, whose other rows may be longer).
struct ColumnNeed {
  int title = 0;
  int content = 0;
  bool takesSlack = false;
};

// Widths that fill `available` pixels exactly when the columns fit:
// - each column gets the wider of its title and its content;
// - room left over goes to the columns that take it, in proportion to
//   their widths, or to the last column when none does;
// - when they do not fit, the widest columns give up room first, down to
//   an equal share, and none gets narrower than its title (the grid then
//   scrolls sideways).
std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& needs, int available);

// Fits the shown columns of a grid to its width and to the rows of its
// first screen (fetching them when needed): titles and values whole, no
// empty strip at the right. For a grid that is laid out (shown).
void fitGridColumns(DataGrid& grid);

}  // namespace etq
