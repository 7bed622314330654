#include "xlsx/QueryWorkbook.h"

#include <algorithm>
#include <cmath>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/Utf8.h"
#include "engine/NumberText.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "xlsx/NamedStagedFile.h"
#include "xlsx/NumberFormat.h"
#include "xlsx/Workbook.h"

namespace etq {
namespace {

// Room around a column's widest text, and the widest a column grows, in
// the spreadsheet's character units.
constexpr double kColumnPadding = 2;
constexpr double kWidestColumn = 80;

// A text in a number or date field that does not read as one (a quantity
// typed as 'abc' where the engine keeps what it is given).
bool unreadable(const Value& value, FieldKind kind) {
  if (!value.isText()) return false;
  switch (kind) {
    case FieldKind::Float:
    case FieldKind::Integer32:
      return !parseDecimal(value.textView());
    case FieldKind::DateTime:
      return !parseIsoDateTime(value.textView());
    case FieldKind::ByValue:
    case FieldKind::Other:
      break;
  }
  return false;
}

// Writes one cell; returns the text it shows, for the column's width.
// `format`: the field's number format code.
std::string writeCell(Worksheet& sheet, uint32_t row, uint16_t column, const Value& value,
                      const SheetField& field, const std::string& format,
                      const DisplayTextFn& displayText) {
  auto number = [&](double v) {
    sheet.number(row, column, v, format);
    return spreadsheetNumberText(v, format);
  };
  auto dateTime = [&](double dayCount) {
    sheet.dateTime(row, column, dayCount);
    return std::string(dayCount == std::floor(dayCount) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss");
  };
  auto text = [&] {
    const std::string shown = displayText(value, field);
    sheet.text(row, column, shown);
    return shown;
  };
  if (value.isNull() && field.blankWhenNull && field.kind != FieldKind::Other) return {};
  // Such a value goes in as the text it is, as the printed list shows it,
  // instead of failing the whole file; numbers stay numbers.
  if (unreadable(value, field.kind)) return text();
  switch (field.kind) {
    case FieldKind::Float:
      return number(value.asFloat());
    case FieldKind::Integer32:
      return number(static_cast<double>(value.asInteger()));
    case FieldKind::DateTime:
      return dateTime(value.asDateTime());
    case FieldKind::Other:
      return text();
    case FieldKind::ByValue:
      break;
  }
  switch (value.type()) {
    case Value::Type::Null:
      return {};
    case Value::Type::Integer:
    case Value::Type::Float:
      return number(value.asFloat());
    case Value::Type::DateTime:
      return dateTime(value.asDateTime());
    case Value::Type::Text:
      sheet.text(row, column, std::string(value.textView()));
      return std::string(value.textView());
  }
  return {};
}

// The widest text of each column, titles included.
class ColumnWidths {
 public:
  explicit ColumnWidths(size_t columns) : m_chars(columns, 0) {}
  void see(size_t column, const std::string& text) {
    m_chars[column] = std::max(m_chars[column], utf8Length(text));
  }
  void apply(Worksheet& sheet) const {
    for (size_t c = 0; c < m_chars.size(); ++c)
      sheet.setColumnWidth(
          static_cast<uint16_t>(c),
          std::min(static_cast<double>(m_chars[c]) + kColumnPadding, kWidestColumn));
  }

 private:
  std::vector<size_t> m_chars;
};

}  // namespace

void rewind(Query& query) {
  if (query.active() && query.uniDirectional() && (query.recNo() > 1 || query.eof())) query.close();
  if (query.active())
    query.first();
  else
    query.open();
}

int64_t writeQueryWorkbook(Query& query, const std::vector<SheetField>& declared,
                           const std::string& path, const QueryWorkbookOptions& options) {
  if (options.rowsPerSheet < 2) throw Error("A report sheet needs room for a record");
  NamedStagedFile file(path);
  Workbook book(file.stagingPath(), path);
  std::vector<Worksheet> sheets{book.addWorksheet(kReportSheetName)};

  rewind(query);
  const QueryFields shown = resolveFields(query, declared);
  if (shown.fields.size() > kSheetColumns)
    throw Error("A worksheet holds at most 16384 columns; the query has " +
                std::to_string(shown.fields.size()));
  ColumnWidths widths(shown.fields.size());
  std::vector<std::string> formats;
  for (size_t c = 0; c < shown.fields.size(); ++c) {
    widths.see(c, shown.fields[c].label());
    formats.push_back(spreadsheetNumberFormat(shown.fields[c].displayFormat));
  }
  auto writeTitles = [&](Worksheet& sheet) {
    for (size_t c = 0; c < shown.fields.size(); ++c)
      sheet.text(0, static_cast<uint16_t>(c), shown.fields[c].label());
  };
  writeTitles(sheets.back());

  int64_t records = 0;
  uint32_t row = 1;
  for (; !query.eof(); query.next(), ++records, ++row) {
    if (row == options.rowsPerSheet) {
      sheets.push_back(book.addWorksheet(continuationSheetName(sheets.size() + 1)));
      writeTitles(sheets.back());
      row = 1;
    }
    for (size_t c = 0; c < shown.fields.size(); ++c)
      widths.see(
          c, writeCell(sheets.back(), row, static_cast<uint16_t>(c), query.field(shown.columns[c]),
                       shown.fields[c], formats[c], options.displayText));
  }
  for (Worksheet& sheet : sheets) widths.apply(sheet);
  // Added last, so the report's sheets stay together; named by the
  // library after their place, as before.
  for (int i = 0; i < options.emptySheets; ++i) book.addWorksheet();
  book.close();
  if (options.beforeCommit) options.beforeCommit(records);
  file.commit();
  return records;
}

std::string continuationSheetName(size_t number) {
  return std::string(kReportSheetName) + " (" + std::to_string(number) + ")";
}

}  // namespace etq
