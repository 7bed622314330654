#pragma once

#include <functional>
#include <string>
#include <vector>

namespace etq {

class Query;
class Value;

// The data type a field of a query declares, as far as a spreadsheet
// cares: how its values go into cells.
enum class FieldKind {
  ByValue,    // not declared: each value as what it is (Null: an empty cell)
  Float,      // a floating-point number
  Integer32,  // a 32-bit integer
  DateTime,   // a date or a date and time
  Other,      // any other type (strings, large integers, decimals, times):
              // its display text
};

// A field as a window declares it for its query, in the manner of the
// original's persistent fields: the query field it reads (any letter case),
// the label people see (empty: the field name), its kind and the display
// format of its numbers (a mask such as "###,###,###,##0.000").
struct SheetField {
  std::string name;
  std::string displayLabel;
  FieldKind kind = FieldKind::ByValue;
  std::string displayFormat;
  // A Null number or date stays an empty cell, as a grid shows it, instead
  // of the zero the field's kind gives.
  bool blankWhenNull = false;

  const std::string& label() const { return displayLabel.empty() ? name : displayLabel; }
};

// A field's value as the field displays it, in UTF-8: the window's own
// formats and separators. The default shows texts as they stand and
// numbers and dates plainly.
using DisplayTextFn = std::function<std::string(const Value& value, const SheetField& field)>;
std::string plainDisplayText(const Value& value, const SheetField& field);

// The fields a query shows: the declared ones in their order, or, with
// none declared, every field of the open query with its own name, each
// written by its values.
struct QueryFields {
  std::vector<SheetField> fields;
  std::vector<int> columns;  // the query's column of each field
};
// Throws Error when a declared field is not in the query.
QueryFields resolveFields(const Query& query, const std::vector<SheetField>& declared);

}  // namespace etq
