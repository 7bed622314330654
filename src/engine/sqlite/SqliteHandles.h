#pragma once

#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace etq::sqlite {

// The one owner of each SQLite handle: a connection is closed, a statement
// finalized, in exactly one place, whatever throws in between.
struct ConnectionCloser {
  void operator()(sqlite3* db) const noexcept;
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const noexcept;
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The first statement of `sql`, prepared. `rc` is SQLite's result: on a
// failure `stmt` is empty and the error stays on the connection for the
// caller to raise as it sees fit. `stmt` is empty too for text without a
// statement. `tail` is where the text after the statement starts.
struct Prepared {
  StatementHandle stmt;
  int rc = 0;
  const char* tail = nullptr;
};
Prepared prepareStatement(sqlite3* db, std::string_view sql) noexcept;

}  // namespace etq::sqlite
