#include "engine/sqlite/SqliteUtil.h"

#include <sqlite3.h>

#include <cmath>
#include <memory>

#include "base/Errors.h"
#include "engine/sqlite/SqliteHandles.h"

namespace etq::sqlite {
namespace {

[[noreturn]] void fail(sqlite3* db) { throw DatabaseError(sqlite3_errmsg(db)); }

StatementHandle prepareBound(sqlite3* db, const char* sql,
                             std::initializer_list<std::string_view> args) {
  Prepared prepared = prepareStatement(db, sql);
  if (prepared.rc != SQLITE_OK) fail(db);
  if (!prepared.stmt) throw DatabaseError("Empty statement");
  int i = 1;
  for (auto a : args)
    if (sqlite3_bind_text64(prepared.stmt.get(), i++, a.data(), a.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
      fail(db);
  return std::move(prepared.stmt);
}

// Steps once; a failure is an exception, never "no row".
bool stepRow(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db);
  return rc == SQLITE_ROW;
}

}  // namespace

std::optional<std::string> queryText(sqlite3* db, const char* sql,
                                     std::initializer_list<std::string_view> args) {
  const StatementHandle stmt = prepareBound(db, sql, args);
  if (!stepRow(db, stmt.get()) || sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL)
    return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
}

void execute(sqlite3* db, const char* sql, std::initializer_list<std::string_view> args) {
  const StatementHandle stmt = prepareBound(db, sql, args);
  while (stepRow(db, stmt.get())) {
  }
}

std::optional<std::string> argText(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}

void resultText(sqlite3_context* ctx, const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_text64(ctx, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::optional<double> argNumber(sqlite3_value* v) {
  switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default:
      throw ConversionError("ORA-01722: invalid number");
  }
}

std::optional<int64_t> argWholeNumber(sqlite3_value* v) {
  const auto number = argNumber(v);
  if (!number) return std::nullopt;
  const double rounded = std::round(*number);
  if (!(std::fabs(rounded) < 1e15)) throw ConversionError("ORA-01426: numeric overflow");
  return static_cast<int64_t>(rounded);
}

}  // namespace etq::sqlite
