#pragma once

#include <memory>
#include <string>

#include "engine/Driver.h"
#include "engine/sqlite/SqliteDialect.h"

struct sqlite3;

namespace etq {

// A connection to an embedded database folder: one SQLite handle with the
// schema files attached. Owns the handle when it opened it; an adopted
// handle is only let go.
class SqliteConnection : public Connection {
 public:
  // Takes ownership of an open handle (owned) or borrows it (adopted).
  SqliteConnection(sqlite3* db, bool owned, std::string description);
  ~SqliteConnection() override;

  const Dialect& dialect() const override { return m_dialect; }
  std::unique_ptr<Statement> prepare(const std::string& sql) override;
  void executeScript(const std::string& sql) override;
  EngineKind engine() const override { return EngineKind::Sqlite; }
  void* nativeHandle() const override { return m_db; }
  bool adopted() const override { return !m_owned; }
  void beginAtomic() override;
  void endAtomic(bool ok) override;
  void enableRole(const std::string& role, const std::string& password) override;
  std::string description() const override { return m_description; }

 private:
  sqlite3* m_db;
  bool m_owned;
  std::string m_description;
  SqliteDialect m_dialect;
};

}  // namespace etq
