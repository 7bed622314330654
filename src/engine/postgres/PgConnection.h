#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/PostgresServer.h"
#include "engine/postgres/PgDialect.h"

struct pg_conn;
typedef struct pg_conn PGconn;

namespace etq {

// Closes a PGconn: the one place one is finished.
struct PgConnCloser {
  void operator()(PGconn* conn) const noexcept;
};
using PgConnHandle = std::unique_ptr<PGconn, PgConnCloser>;

// A session on a PostgreSQL server. Owns the PGconn when it opened it; an
// adopted one is only let go. Queries read their rows through cursors that
// survive commits, so several can be open at once on the one connection
// (the grid keeps reading while a lookup runs) and none holds its whole
// result in memory here. Not copyable: one object finishes the PGconn.
class PgConnection : public Connection {
 public:
  // Takes ownership of an open connection.
  explicit PgConnection(PgConnHandle conn);
  // Borrows the host's connection: it stays open when this one goes.
  explicit PgConnection(PGconn* adopted);
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;
  ~PgConnection() override;

  const Dialect& dialect() const override { return m_dialect; }
  std::unique_ptr<Statement> prepare(const std::string& sql) override;
  void executeScript(const std::string& sql) override;
  EngineKind engine() const override { return EngineKind::Postgres; }
  void* nativeHandle() const override { return m_conn; }
  bool adopted() const override { return !m_owned; }
  void beginAtomic() override;
  void endAtomic(bool ok) override;
  void enableRole(const std::string& role, const std::string& password) override;
  std::string description() const override;

 private:
  PgConnHandle m_owned;  // empty for an adopted connection
  PGconn* m_conn;
  PgDialect m_dialect;
  std::vector<bool> m_atomicOwnsTransaction;
};

// Raises a DatabaseUnavailable carrying the server's message (never the
// connection string): the connection itself has failed.
[[noreturn]] void throwPgError(PGconn* conn, const std::string& prefix);

}  // namespace etq
