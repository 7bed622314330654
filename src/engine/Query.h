#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/Driver.h"
#include "engine/Param.h"
#include "engine/RoleStatement.h"
#include "engine/SqlLines.h"
#include "engine/Value.h"

namespace etq {

class Database;

// A statement on a named database, in the manner of the original engine
// layer's query component: SQL as lines, named parameters discovered from
// the text, open/close, a cursor with first/next/last and end of data,
// fields by name ignoring case, and execution of statements and blocks.
//
// Rows fetched are kept so the cursor can go back to the first row, unless
// the query is unidirectional: then only the current row is held and the
// result streams. A failure throws DatabaseError with the engine's message
// and, after "Statement: ", the statement's text (secrets masked; a very
// long one cut). Single-threaded.
class Query {
 public:
  explicit Query(std::string databaseName = kModuleDatabase);
  explicit Query(Database& db);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Editing the text closes the query; parameters are found again on the
  // next use, keeping the values of those whose names survive.
  SqlLines& sql();
  const SqlLines& sql() const { return m_sql; }
  void setSql(std::string_view text);

  ParamList& params();
  Param& paramByName(std::string_view name) { return params().byName(name); }

  void setUniDirectional(bool on) { m_uniDirectional = on; }
  bool uniDirectional() const { return m_uniDirectional; }

  void open();
  void close();
  bool active() const { return m_active; }
  // Runs a statement that returns no rows, or a BEGIN ... END; block.
  void execSql();
  int64_t rowsAffected() const { return m_rowsAffected; }

  // Cursor. eof() is true on an empty result and after next() passed the
  // last row; fields then read as Null.
  bool eof() const { return m_eof; }
  bool bof() const { return m_bof; }
  void first();
  void next();
  void prior();
  void last();
  bool isEmpty() const { return m_active && m_rows.empty(); }
  int64_t recordCount();  // fetches every row (not on a unidirectional query)
  int64_t recNo() const { return static_cast<int64_t>(m_pos) + 1; }
  void moveTo(int64_t recNo);  // 1-based; fetches as far as needed
  // Rows fetched so far, and fetching some more (the grid reads as it needs).
  int64_t fetchedCount() const { return static_cast<int64_t>(m_rows.size()); }
  bool fetchedAll() const { return m_fetchedAll; }
  int64_t fetchMore(int64_t count);
  const std::vector<Value>& row(int64_t index) const { return m_rows[static_cast<size_t>(index)]; }

  int fieldCount() const { return static_cast<int>(m_columns.size()); }
  const std::string& fieldName(int i) const { return m_columns[static_cast<size_t>(i)]; }
  int fieldIndex(std::string_view name) const;  // -1 when absent
  const Value& field(int i) const;
  const Value& fieldByName(std::string_view name) const;  // throws when absent
  const std::vector<std::string>& fieldNames() const { return m_columns; }

  // Runs after every successful open, like the original AfterOpen event.
  std::function<void(Query&)> afterOpen;

  Database& database();
  // Drops the prepared statement; the database does this before its
  // connection goes.
  void releaseStatement();

 private:
  void refreshParams();
  void prepare();
  void bindAll();
  bool fetchOne();
  void ensureFetched(size_t count);
  [[noreturn]] void rethrowWithStatement(const std::exception& e) const;

  std::string m_databaseName;
  Database* m_db = nullptr;
  SqlLines m_sql;
  uint64_t m_paramsVersion = ~0ull;
  uint64_t m_preparedVersion = ~0ull;
  ParamList m_params;
  std::unique_ptr<Statement> m_stmt;
  std::vector<std::string> m_placeholderNames;  // parameter name per placeholder
  std::vector<size_t> m_placeholderParams;      // index into m_params per placeholder
  bool m_isBlock = false;
  std::optional<RoleStatement> m_role;  // a role statement runs as a call, not as SQL

  bool m_uniDirectional = false;
  bool m_active = false;
  bool m_eof = true;
  bool m_bof = true;
  bool m_fetchedAll = false;
  std::vector<std::string> m_columns;
  std::unordered_map<std::string, int> m_columnIndex;  // upper-case name -> index
  std::vector<std::vector<Value>> m_rows;
  size_t m_pos = 0;
  int64_t m_rowsAffected = 0;
};

// The parameter names of SQL text in the order of first occurrence, each
// once (compared ignoring case).
std::vector<std::string> parameterNames(std::string_view sql);

// Replaces :NAME parameters with the placeholders of `dialect`, one number
// per distinct name; `names` receives the name of each placeholder.
std::string bindPlaceholders(std::string_view sql, const class Dialect& dialect,
                             std::vector<std::string>& names);

// True when the text is an anonymous block (its first word is BEGIN).
bool isBlock(std::string_view sql);

}  // namespace etq
