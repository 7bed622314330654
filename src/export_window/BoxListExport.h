#pragma once

#include <vector>

#include "boxlist/BoxListColumns.h"

namespace etq {

class DataGrid;
class TF_ExpotarEtiquetasSisAtak;

// Gives the export window's box list a context menu with "Exportar
// lista…": the listed boxes, as the grid shows them, go to a spreadsheet
// or a printed list through the report export dialog. The item is
// available once a search has listed boxes.
void addBoxListExport(TF_ExpotarEtiquetasSisAtak& window);

// Exports the last search's boxes: the grid's shown columns in its order,
// titled as the grid titles them; the printed list names the company and
// the document of that search.
void exportBoxList(TF_ExpotarEtiquetasSisAtak& window);

// The columns `grid` shows, left to right, with its titles and widths.
std::vector<BoxListColumn> shownColumns(const DataGrid& grid);

}  // namespace etq
