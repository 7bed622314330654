/*
 * Serves the engine's Statement interface from SQLite. SqliteConnection either keeps a handle it
 * owns or works on one it adopted, and prepare accepts exactly one statement, wrapped in a
 * SqliteStatement. A statement is used as bind, then run, which takes the first step, then fetch,
 * which hands out the row already stepped to and steps ahead. Whole floats are bound as integers,
 * and date-times go in as ISO text and come back as date-times by the column's declared type or
 * the text's shape. beginAtomic and endAtomic bracket a savepoint.
 */
#include "engine/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstring>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/SqlLexer.h"
#include "engine/sqlite/SqliteErrors.h"

namespace etq {
namespace {

// A case-insensitive substring match anywhere: "DATETIME", "TIMESTAMP" and "UPDATE_DATE" all
// count; a Null type, as for an expression, does not.
bool isDateType(const char* declared) {
  if (!declared) return false;
  for (const char* p = declared; *p; ++p) {
    if (strncasecmp(p, "DATE", 4) == 0 || strncasecmp(p, "TIME", 4) == 0) return true;
  }
  return false;
}

// True when what follows a statement is nothing but blanks, comments and
// semicolons.
bool onlyBlanks(const char* tail) {
  // The text after the first statement: "; -- end" passes, "; SELECT 1" does not.
  for (const auto& t : lexSql(tail))
    if (!t.isBlank() && !t.isSymbol(";")) return false;
  return true;
}

class SqliteStatement : public Statement {
 public:
  SqliteStatement(sqlite3* db, sqlite::StatementHandle handle)
      : m_db(db), m_handle(std::move(handle)), m_stmt(m_handle.get()) {
    sqlite3_stmt* stmt = m_stmt;
    const int n = sqlite3_column_count(stmt);
    m_dateColumn.resize(static_cast<size_t>(n));
    m_exprColumn.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      m_names.emplace_back(sqlite3_column_name(stmt, i));
      const char* declared = sqlite3_column_decltype(stmt, i);
      m_dateColumn[static_cast<size_t>(i)] = isDateType(declared);
      // No declared type means the column is an expression rather than a table column.
      m_exprColumn[static_cast<size_t>(i)] = declared == nullptr;
    }
  }

  void bind(const std::vector<Value>& values, const std::vector<FieldType>&) override {
    // Reset first, since a statement stepped before cannot take new bindings; clearing leaves
    // parameters beyond `values` Null.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (size_t i = 0; i < values.size(); ++i) bindOne(static_cast<int>(i) + 1, values[i]);
  }

  void run(Mode) override {
    // The first step: for a query, SQLITE_ROW here means fetch has a row waiting.
    m_state = step();
    // SQLite counts the last finished INSERT, UPDATE or DELETE on the connection, so after a
    // SELECT this still shows an earlier count.
    m_rowsAffected = sqlite3_changes64(m_db);
  }

  const std::vector<std::string>& columnNames() const override { return m_names; }

  bool fetch(std::vector<Value>& row) override {
    // False before run, after the last row, and after reset.
    if (m_state != SQLITE_ROW) return false;
    const size_t n = m_names.size();
    row.resize(n);
    for (size_t i = 0; i < n; ++i) row[i] = columnValue(static_cast<int>(i));
    // Steps ahead so the next fetch knows whether a row remains; an error here throws after `row`
    // was filled.
    m_state = step();
    return true;
  }

  int64_t rowsAffected() const override { return m_rowsAffected; }

  void reset() override {
    sqlite3_reset(m_stmt);
    // Marks the results used up, so fetch answers false until run again.
    m_state = SQLITE_DONE;
  }

 private:
  int step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      // Reset before throwing, so the statement can be bound and run again.
      sqlite3_reset(m_stmt);
      throwSqliteError(m_db, "");
    }
    return rc;
  }

  void bindOne(int index, const Value& v) {
    int rc = SQLITE_OK;
    switch (v.type()) {
      case Value::Type::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
      case Value::Type::Integer:
        rc = sqlite3_bind_int64(m_stmt, index, v.asInteger());
        break;
      case Value::Type::Float: {
        // Whole numbers go as integers so they print and compare as the
        // server's NUMBER does ("5", not "5.0").
        const double d = v.asFloat();
        // Within ±9e15 a whole double converts to int64 exactly: 5.0 binds as 5, while 5.5 and
        // 1e16 stay doubles.
        if (d == static_cast<double>(static_cast<int64_t>(d)) && d > -9e15 && d < 9e15)
          rc = sqlite3_bind_int64(m_stmt, index, static_cast<int64_t>(d));
        else
          rc = sqlite3_bind_double(m_stmt, index, d);
        break;
      }
      case Value::Type::Text: {
        const std::string_view t = v.textView();
        // SQLITE_TRANSIENT makes SQLite copy the text, since the view's storage may not outlive
        // the binding.
        rc = sqlite3_bind_text64(m_stmt, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case Value::Type::DateTime: {
        // Bound as ISO text, the shape columnValue parses back.
        const std::string t = formatIsoDateTime(v.asDateTime());
        rc = sqlite3_bind_text64(m_stmt, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
    }
    // Parameter indexes count from 1.
    if (rc != SQLITE_OK) throwSqliteError(m_db, "Binding parameter " + std::to_string(index));
  }

  Value columnValue(int i) {
    switch (sqlite3_column_type(m_stmt, i)) {
      case SQLITE_NULL:
        return Value();
      case SQLITE_INTEGER:
        return Value::integer(sqlite3_column_int64(m_stmt, i));
      case SQLITE_FLOAT:
        return Value::number(sqlite3_column_double(m_stmt, i));
      default:
        break;
    }
    // Text and blob columns both read as text here.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    const std::string_view text(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)));
    // Dates are stored as ISO text; a date column, or an expression that
    // yields exactly that shape (the server clock), reads as a date-time.
    const size_t col = static_cast<size_t>(i);
    // A date column parses text of any length; an expression's text is tried only at exactly 19
    // characters, and text that fails to parse stays text.
    if (m_dateColumn[col] || (m_exprColumn[col] && text.size() == 19)) {
      if (auto d = parseIsoDateTime(text)) return Value::dateTime(*d);
    }
    return Value::text(std::string(text));
  }

  sqlite3* m_db;
  sqlite::StatementHandle m_handle;
  // Valid as long as m_handle holds the statement.
  sqlite3_stmt* m_stmt;  // m_handle's statement
  std::vector<std::string> m_names;
  std::vector<bool> m_dateColumn;
  std::vector<bool> m_exprColumn;
  // SQLITE_DONE until run, so fetch yields nothing before it.
  int m_state = SQLITE_DONE;
  int64_t m_rowsAffected = 0;
};

}  // namespace

SqliteConnection::SqliteConnection(sqlite::ConnectionHandle db, std::string description)
    : m_owned(std::move(db)), m_db(m_owned.get()), m_description(std::move(description)) {}

// Nothing is kept in m_owned, so the handle stays with whoever passed it in.
SqliteConnection::SqliteConnection(sqlite3* adopted, std::string description)
    : m_db(adopted), m_description(std::move(description)) {}

std::unique_ptr<Statement> SqliteConnection::prepare(const std::string& sql) {
  sqlite::Prepared prepared = sqlite::prepareStatement(m_db, sql);
  if (prepared.rc != SQLITE_OK) throwSqliteError(m_db, "");
  // Success without a statement means the text held only blanks or comments.
  if (!prepared.stmt) throw DatabaseError("Empty statement");
  if (prepared.tail && !onlyBlanks(prepared.tail))
    throw DatabaseError("Only one statement may be run at a time");
  return std::make_unique<SqliteStatement>(m_db, std::move(prepared.stmt));
}

void SqliteConnection::executeScript(const std::string& sql) {
  // sqlite3_exec runs every statement in the text and stops at the first that fails.
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throwSqliteError(m_db, "");
}

void SqliteConnection::enableRole(const std::string& role, const std::string& password) {
  // Goes through the SQL function so the role lands in the same session table; a wrong password
  // throws from run.
  auto stmt = prepare("SELECT velor_set_role(?1, ?2)");
  stmt->bind({Value::text(role), Value::text(password)}, {FieldType::String, FieldType::String});
  stmt->run(Statement::Mode::Command);
  stmt->reset();
}

// A savepoint works both inside and outside a transaction; begun twice, the inner one is the one
// released or rolled back first.
void SqliteConnection::beginAtomic() { executeScript("SAVEPOINT etq_atomic"); }

void SqliteConnection::endAtomic(bool ok) {
  // ROLLBACK TO undoes the changes since beginAtomic but leaves the savepoint open, so it is
  // released after.
  executeScript(ok ? "RELEASE etq_atomic" : "ROLLBACK TO etq_atomic; RELEASE etq_atomic");
}

}  // namespace etq
