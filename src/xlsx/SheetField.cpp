/*
 * Turns a query's values into plain display text, and matches the fields a window declares to the
 * query's columns. The writers then read each shown field by its column index.
 */
#include "xlsx/SheetField.h"

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Query.h"
#include "engine/Value.h"

namespace etq {

std::string plainDisplayText(const Value& value, const SheetField&) {
  switch (value.type()) {
    case Value::Type::Null:
      return {};
    case Value::Type::Integer:
      return std::to_string(value.asInteger());
    case Value::Type::Float:
      return plainNumberText(value.asFloat());
    case Value::Type::Text:
      return std::string(value.textView());
    case Value::Type::DateTime:
      return formatIsoDateTime(value.asDateTime());
  }
  // Reached for any type the switch does not list; the text is then empty, as for Null.
  return {};
}

QueryFields resolveFields(const Query& query, const std::vector<SheetField>& declared) {
  QueryFields out;
  // With none declared, each query column i becomes field i, a ByValue field under the query's own
  // name.
  if (declared.empty()) {
    for (int i = 0; i < query.fieldCount(); ++i) {
      out.fields.push_back({query.fieldName(i), {}, FieldKind::ByValue, {}});
      out.columns.push_back(i);
    }
    return out;
  }
  for (const SheetField& field : declared) {
    const int column = query.fieldIndex(field.name);
    // A negative index means no such field; one missing field fails the whole list rather than
    // being skipped.
    if (column < 0) throw Error("The query has no field " + field.name);
    out.fields.push_back(field);
    out.columns.push_back(column);
  }
  return out;
}

}  // namespace etq
