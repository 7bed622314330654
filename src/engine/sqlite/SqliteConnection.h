#pragma once

#include <memory>
#include <string>

#include "engine/Driver.h"
#include "engine/sqlite/SqliteDialect.h"
#include "engine/sqlite/SqliteHandles.h"

namespace etq {

// A connection to an embedded database folder: one SQLite handle with the
// schema files attached. Owns the handle when it opened it; an adopted
// handle is only let go. Not copyable: one object closes the handle.
class SqliteConnection : public Connection {
 public:
  // Takes ownership of an open handle.
  SqliteConnection(sqlite::ConnectionHandle db, std::string description);
  // Borrows the host's handle: it stays open when the connection goes.
  SqliteConnection(sqlite3* adopted, std::string description);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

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
  sqlite::ConnectionHandle m_owned;  // empty for an adopted handle
  sqlite3* m_db;
  std::string m_description;
  SqliteDialect m_dialect;
};

}  // namespace etq
