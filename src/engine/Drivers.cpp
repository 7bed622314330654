#include <sqlite3.h>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/postgres/PgConnection.h"
#include "engine/sqlite/SqliteConnection.h"

namespace etq {

std::unique_ptr<Connection> openConnection(const std::string& driver,
                                           const std::vector<std::string>& params) {
  if (equalsNoCase(driver, "SQLITE")) {
    auto path = paramValue(params, "PATH");
    if (!path) path = paramValue(params, "SERVER NAME");
    if (!path || path->empty())
      throw DatabaseError("No database folder given (parameter PATH or SERVER NAME)");
    EmbeddedOptions options;
    if (auto user = paramValue(params, "USER NAME"); user && !user->empty()) options.user = *user;
    return openEmbedded(*path, options);
  }
  if (equalsNoCase(driver, "POSTGRES")) {
    auto conninfo = paramValue(params, "CONNINFO");
    if (!conninfo) conninfo = paramValue(params, "SERVER NAME");
    if (!conninfo) throw DatabaseError("No server given (parameter CONNINFO or SERVER NAME)");
    return openPostgres(*conninfo, paramValue(params, "USER NAME").value_or(""),
                        paramValue(params, "PASSWORD").value_or(""));
  }
  throw DatabaseError("Unknown database driver: " + driver);
}

std::unique_ptr<Connection> adoptConnection(NativeHandle handle) {
  if (!handle.handle) throw DatabaseError("No database handle to adopt");
  switch (handle.engine) {
    case EngineKind::Sqlite: {
      auto* db = static_cast<sqlite3*>(handle.handle);
      const char* file = sqlite3_db_filename(db, "main");
      return std::make_unique<SqliteConnection>(db, file ? file : "(adopted)");
    }
    case EngineKind::Postgres:
      return std::make_unique<PgConnection>(static_cast<PGconn*>(handle.handle));
  }
  throw DatabaseError("Adopting this kind of database handle is not supported");
}

}  // namespace etq
