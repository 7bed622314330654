#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xlsx/SheetField.h"

namespace etq {

class Query;

// The name of the worksheet that holds a query's rows; the rows a sheet
// cannot hold go on in "Relatório (2)", "Relatório (3)", ...
inline constexpr const char* kReportSheetName = "Relatório";
// The rows of a worksheet, its title row included (the xlsx format's limit).
inline constexpr uint32_t kSheetRows = 1048576;
// The columns a worksheet holds.
inline constexpr size_t kSheetColumns = 16384;

struct QueryWorkbookOptions {
  // Empty worksheets after the first one, with the library's default names
  // ("Sheet2", "Sheet3", ...).
  int emptySheets = 1;
  // Rows of each report sheet, the title row included (kSheetRows but in
  // tests, which cannot afford a million rows).
  uint32_t rowsPerSheet = kSheetRows;
  DisplayTextFn displayText = plainDisplayText;
  // Runs when the workbook is complete, before it takes its name, with the
  // number of records; when it throws, the workbook is dropped.
  std::function<void(int64_t records)> beforeCommit;
};

// Writes the rows of `query` to a workbook at `path`: the worksheet
// "Relatório" (then the empty ones), a header row of the fields' labels and
// one row per record from the first; records past the sheet's last row go
// on in "Relatório (2)" and so on, each with the header row again, before
// the empty sheets. Each field by its kind: Float and
// Integer32 as numbers, DateTime as a date cell, Null as 0 for all three
// (an empty cell where the field says blankWhenNull), a text that does not
// read as a number or a date (such as 'abc') as its display text, as a
// printed report shows it; Other as its display text, so a code such as
// 000123 stays text; ByValue as each value is (Null: an empty cell). Numbers show in the field's
// display format (spreadsheetNumberFormat), and each column is as wide as its widest title or
// value. A closed query is opened; an open one goes back to its first record (a unidirectional one
// that has moved is run again); it is left at its end. An existing file is replaced.
//
// Nothing is written to `path` unless everything is: every failure (the
// query, the library, the file system) throws and leaves an earlier file
// intact and no other file behind. Returns the number of records written.
int64_t writeQueryWorkbook(Query& query, const std::vector<SheetField>& fields,
                           const std::string& path, const QueryWorkbookOptions& options = {});

// "Relatório (2)" for 2: the name of a report sheet after the first.
std::string continuationSheetName(size_t number);

// Puts the query on its first record, as both spreadsheet writers begin.
void rewind(Query& query);

}  // namespace etq
