#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xlsx/CellSniff.h"
#include "xlsx/SheetField.h"

namespace etq {

class Query;

struct SniffedWorkbookOptions {
  SniffSettings settings;
  // The first this many fields; 0 (or more than the query has): all.
  int columnCount = 0;
  // A field's value as its text, in the module's regional settings.
  DisplayTextFn fieldText = plainDisplayText;
};

// The rows of `query` written as the desktop spreadsheet program took them
// cell by cell: one worksheet; with the first record, a header row of the
// fields' labels; each value by what its text reads as (sniffCell): a
// number or a date as such, anything else as text, so a code 000123
// becomes the number 123 and, under a comma decimal, "1.234" stays text.
// Column widths in character units start at the program's 8.43 and grow
// to a label's length plus 3 and to a value's length plus 10. An empty
// query gives a workbook without a header row.
//
// The query is rewound and left at its end. The file appears only when
// complete, replacing an earlier one; failures throw and leave no file
// behind. Returns the number of records written.
int64_t writeSniffedWorkbook(Query& query, const std::vector<SheetField>& fields,
                             const std::string& path, const SniffedWorkbookOptions& options);

}  // namespace etq
