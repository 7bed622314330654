#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;

namespace etq::sqlite {

// Small helpers for the functions registered on a connection: they run
// nested statements on the connection that calls them.

// First column of the first row as text; nothing for no row or Null.
// Throws DatabaseError when the statement fails.
std::optional<std::string> queryText(sqlite3* db, const char* sql,
                                     std::initializer_list<std::string_view> args = {});
// Runs a statement to its end; throws DatabaseError when it fails.
void execute(sqlite3* db, const char* sql, std::initializer_list<std::string_view> args);

// A function argument as text (numbers in SQLite's own rendering); nothing
// for Null.
std::optional<std::string> argText(sqlite3_value* v);
void resultText(sqlite3_context* ctx, const std::optional<std::string>& text);

// A numeric argument as the server converts it: a number, or text that
// reads as one. Throws ConversionError ("ORA-01722: invalid number") for
// other text; nothing for Null.
std::optional<double> argNumber(sqlite3_value* v);
// The same, rounded to a whole number; beyond 15 digits it overflows
// ("ORA-01426: numeric overflow").
std::optional<int64_t> argWholeNumber(sqlite3_value* v);

}  // namespace etq::sqlite
