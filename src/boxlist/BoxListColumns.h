#pragma once

#include <QString>
#include <string>
#include <vector>

#include "export/BoxSelection.h"
#include "xlsx/SheetField.h"

namespace etq {

class Query;

// A column of the export window's box list: the field, the grid's title,
// how a spreadsheet takes it, its display format, its width in the grid
// (pixels) and whether it is a number (right-aligned when printed).
struct BoxListColumn {
  std::string field;
  QString title;
  FieldKind kind = FieldKind::ByValue;
  QString displayFormat;
  int gridWidth = 100;
  bool number = false;
};

// The columns the export window's grid shows, in its order. Box numbers
// and product codes are text as stored; pieces and weights are numbers.
const std::vector<BoxListColumn>& boxListColumns();

// The column of that field (any letter case), or null.
const BoxListColumn* findBoxListColumn(const std::string& field);

// The spreadsheet fields of `columns`, labelled by their titles; a number
// without a value is an empty cell, as in the grid.
std::vector<SheetField> sheetFieldsOf(const std::vector<BoxListColumn>& columns);

// Sets `query` to the box list of a document, as "&Localizar" lists it,
// reading its rows one at a time.
void prepareBoxList(Query& query, const BoxSelection& selection);

// The selection a box list query was last given (its parameters).
BoxSelection selectionOf(Query& boxList);

}  // namespace etq
