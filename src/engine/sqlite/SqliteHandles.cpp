#include "engine/sqlite/SqliteHandles.h"

#include <sqlite3.h>

namespace etq::sqlite {

void ConnectionCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void StatementFinalizer::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

Prepared prepareStatement(sqlite3* db, std::string_view sql) noexcept {
  sqlite3_stmt* raw = nullptr;
  Prepared prepared;
  prepared.rc =
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &prepared.tail);
  prepared.stmt.reset(raw);
  return prepared;
}

}  // namespace etq::sqlite
