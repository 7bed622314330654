#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace etq {

class SqlLines;

// The statement edits of the search dialogs, without widgets. The caller's
// SQL is wrapped as an inline view; the filter and the sort live in the
// sections that the WHERE and ORDER BY marker lines open, so each can be
// replaced without touching the other.

// How a typed value meets a column: both upper-cased, both lower-cased, or
// as they are. The typed value changes only its letters a-z; the column goes
// through the server's UPPER or LOWER.
enum class CaseMode { Upper, Lower, Identical };

// "SELECT * FROM (", the caller's SQL as one line, ")" with the alias the
// engine needs (`derivedAlias`, empty for none), the two markers, and
// "ORDER BY" with the quoted, trimmed `orderField` when it is not empty.
void buildSearchLines(SqlLines& lines, const std::string& callerSql,
                      const std::string& derivedAlias, const std::string& orderField);

// The condition that follows the column expression for an operator's
// caption: LIKE with % around, after or before the value for "Contendo",
// "Iniciado", "Finalizado"; otherwise the caption and the value. The value
// (trimmed of blanks and control characters) is always a string literal
// with its quotes doubled, so whatever a user types stays a value.
std::string Predicado(std::string_view operador, std::string_view valor);

// The WHERE line of a search: "WHERE " + column expression + " " +
// Predicado. The column is always a quoted identifier.
std::string searchCondition(CaseMode mode, std::string_view column, std::string_view operador,
                            std::string_view valor);

// Puts a search's condition into the WHERE section, replacing the previous
// one (filters never accumulate); the ORDER BY section stays.
void setSearchCondition(SqlLines& lines, const std::string& condition);

// For the dialog whose query filters through :WordSearch: a title click
// re-sorts the whole SQL text by the column, ascending, or descending when
// it is already sorted ascending by that column. The text is cut at the
// first "where" and the first "order by" it contains, wherever they are
// (subqueries and literals included), as the original did: the result may
// well fail, and the caller then puts the previous text back.
std::string reorderedSql(const std::string& sqlText, std::string_view fieldName);

// The letters a-z or A-Z changed, every other character kept.
std::string asciiLower(std::string_view s);

}  // namespace etq
