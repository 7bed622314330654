#pragma once

#include <string>
#include <string_view>

namespace etq {

class SqlLines;

// The comment lines that mark where a window's filter and sort go in a
// statement it edits. A line counts as a marker when it contains the text
// anywhere; when several do, the last one counts.
inline constexpr std::string_view kWhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view kOrderByMarker = "/* Clausula ORDER BY */";

// `name` as a double-quoted SQL identifier, inner double quotes doubled.
std::string quotedIdentifier(std::string_view name);

// Sorts a statement by one column, ascending, for a click on a grid's
// column title: the last ORDER BY marker line and every line after it are
// replaced (a statement without one first gains the WHERE marker line),
// then the ORDER BY marker and "ORDER BY" with the quoted field name are
// appended.
void sortLinesByField(SqlLines& lines, std::string_view fieldName);

}  // namespace etq
