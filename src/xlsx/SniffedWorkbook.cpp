/*
 * Writes a query's records to a one-sheet workbook, picking each cell's type by how the value's
 * display text reads rather than by the value's own type. The workbook is built in a staging file,
 * and only commit(), after close() has assembled it, puts it at the path. Column widths are
 * tracked while the rows stream out and are set at the end, since a width may be set at any time
 * before close.
 */
#include "xlsx/SniffedWorkbook.h"

#include <algorithm>

#include "base/Errors.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "xlsx/NamedStagedFile.h"
#include "xlsx/QueryWorkbook.h"
#include "xlsx/Workbook.h"

namespace etq {
namespace {

constexpr double kDefaultColumnWidth = 8.43;  // the program's, in characters

// Characters, not bytes: widths are in characters.
double characterCount(const std::string& utf8) {
  // Skips UTF-8 continuation bytes (10xxxxxx), so "Relatório" counts 9 characters, not its 10
  // bytes.
  size_t count = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return static_cast<double>(count);
}

void widen(double& width, double length, double margin) {
  // Grows only when the text is longer than the current width: from 8.43, a 6-character label
  // leaves it, and a 9-character one with margin 3 makes it 12.
  if (width < length) width = length + margin;
}

void writeSniffed(Worksheet& sheet, uint32_t row, uint16_t column, const Value& value,
                  const std::string& text, const SniffSettings& settings) {
  const SniffedCell cell = sniffCell(text, settings);
  switch (cell.kind) {
    case SniffedCell::Kind::Number:
      // A numeric value keeps its own exact number; a text that reads as one takes the number
      // parsed from it.
      sheet.number(row, column, value.isNumber() ? value.asFloat() : cell.value);
      return;
    case SniffedCell::Kind::Date:
      sheet.dateTime(row, column, value.isDateTime() ? value.asDateTime() : cell.value);
      return;
    case SniffedCell::Kind::Text:
      sheet.text(row, column, text);
      return;
  }
}

}  // namespace

int64_t writeSniffedWorkbook(Query& query, const std::vector<SheetField>& declared,
                             const std::string& path, const SniffedWorkbookOptions& options) {
  NamedStagedFile file(path);
  Workbook book(file.stagingPath(), path);
  Worksheet sheet = book.addWorksheet();

  rewind(query);
  QueryFields shown = resolveFields(query, declared);
  // With 5 fields, a columnCount of 3 gives 3 columns, and 0 or 9 gives all 5.
  const size_t count = options.columnCount > 0
                           ? std::min(shown.fields.size(), static_cast<size_t>(options.columnCount))
                           : shown.fields.size();
  if (count > kSheetColumns)
    throw Error("A worksheet holds at most 16384 columns; the query has " + std::to_string(count));
  std::vector<double> widths(count, kDefaultColumnWidth);

  uint32_t row = 1;
  for (; !query.eof(); query.next(), ++row) {
    // The header comes with the first record; rows go to the file in order.
    if (row == 1) {
      for (size_t c = 0; c < count; ++c) {
        widen(widths[c], characterCount(shown.fields[c].label()), 3);
        sheet.text(0, static_cast<uint16_t>(c), shown.fields[c].label());
      }
    }
    for (size_t c = 0; c < count; ++c) {
      const Value& value = query.field(shown.columns[c]);
      const std::string text = options.fieldText(value, shown.fields[c]);
      // A Null value never widens its column, though its text still goes through the sniffer.
      if (!value.isNull()) widen(widths[c], characterCount(text), 10);
      writeSniffed(sheet, row, static_cast<uint16_t>(c), value, text, options.settings);
    }
  }
  for (size_t c = 0; c < count; ++c)
    if (widths[c] != kDefaultColumnWidth) sheet.setColumnWidth(static_cast<uint16_t>(c), widths[c]);
  book.close();
  file.commit();
  // Row starts at 1 and rises once per record, so 3 records leave 4 and return 3, and an empty
  // query returns 0.
  return row - 1;
}

}  // namespace etq
