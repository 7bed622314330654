/*
 * Writes the records of a query into an xlsx workbook: a header row of field labels, then one
 * worksheet row per record. The workbook is built at a staging path and committed to the final
 * path only after it closes. writeQueryWorkbook rewinds the query and resolves which fields and
 * columns are shown. It then hands each value to writeCell, which picks the cell type from the
 * field's declared kind, or from the value's own type for ByValue fields. Empty sheets asked for
 * in the options follow the report sheet.
 */
#include "report/xlsx/QueryWorkbook.h"

#include "base/Errors.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "report/xlsx/NamedStagedFile.h"
#include "report/xlsx/Workbook.h"

namespace etq {
namespace {

constexpr size_t kMaxColumns = 16384;  // the xlsx format's limit

// A field with a fixed kind is written by that kind whatever the value's type is. Only ByValue
// falls through to the second switch, where a Null value leaves the cell empty.
void writeCell(Worksheet& sheet, uint32_t row, uint16_t column, const Value& value,
               const SheetField& field, const DisplayTextFn& displayText) {
  switch (field.kind) {
    case FieldKind::Float:
      sheet.number(row, column, value.asFloat());
      return;
    case FieldKind::Integer32:
      sheet.number(row, column, static_cast<double>(value.asInteger()));
      return;
    case FieldKind::DateTime:
      sheet.dateTime(row, column, value.asDateTime());
      return;
    case FieldKind::Other:
      sheet.text(row, column, displayText(value, field));
      return;
    case FieldKind::ByValue:
      break;
  }
  switch (value.type()) {
    case Value::Type::Null:
      return;
    case Value::Type::Integer:
    case Value::Type::Float:
      sheet.number(row, column, value.asFloat());
      return;
    case Value::Type::DateTime:
      sheet.dateTime(row, column, value.asDateTime());
      return;
    case Value::Type::Text:
      sheet.text(row, column, std::string(value.textView()));
      return;
  }
}

}  // namespace

// A uni-directional query that has moved past its first record, or reached the end, is closed and
// opened again rather than sent to first(). Any other active query goes to first(), and an
// inactive one is opened.
void rewind(Query& query) {
  if (query.active() && query.uniDirectional() && (query.recNo() > 1 || query.eof())) query.close();
  if (query.active())
    query.first();
  else
    query.open();
}

int64_t writeQueryWorkbook(Query& query, const std::vector<SheetField>& declared,
                           const std::string& path, const QueryWorkbookOptions& options) {
  NamedStagedFile file(path);
  Workbook book(file.stagingPath());
  Worksheet sheet = book.addWorksheet(kReportSheetName);
  for (int i = 0; i < options.emptySheets; ++i) book.addWorksheet();

  rewind(query);
  const QueryFields shown = resolveFields(query, declared);
  // The check comes before the header is written and keeps every column index below 16384, inside
  // the uint16_t range of the casts below.
  if (shown.fields.size() > kMaxColumns)
    throw Error("A worksheet holds at most 16384 columns; the query has " +
                std::to_string(shown.fields.size()));
  for (size_t c = 0; c < shown.fields.size(); ++c)
    sheet.text(0, static_cast<uint16_t>(c), shown.fields[c].label());

  // Row 0 holds the labels, so data starts at row 1 and row - 1 is the number of records written.
  // For example, a query of 3 records leaves row at 4, and 3 is passed to beforeCommit and
  // returned.
  uint32_t row = 1;
  for (; !query.eof(); query.next(), ++row) {
    for (size_t c = 0; c < shown.fields.size(); ++c)
      writeCell(sheet, row, static_cast<uint16_t>(c), query.field(shown.columns[c]),
                shown.fields[c], options.displayText);
  }
  // The workbook is closed and beforeCommit runs before the commit. Anything thrown up to this
  // point leaves the final path without a committed file.
  book.close();
  if (options.beforeCommit) options.beforeCommit(row - 1);
  file.commit();
  return row - 1;
}

}  // namespace etq
