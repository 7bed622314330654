#include "engine/EmbeddedFolder.h"

#include <sqlite3.h>

#include <filesystem>

#include "base/Errors.h"
#include "engine/RolePasswordHash.h"
#include "engine/sqlite/EmbeddedFiles.h"
#include "engine/sqlite/ServerObjects.h"
#include "engine/sqlite/SqliteConnection.h"
#include "engine/sqlite/SqliteErrors.h"
#include "engine/sqlite/SqliteHandles.h"

namespace etq {
namespace embedded {
extern const std::string_view kSqliteSchema;
}

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "etiquetas-embedded-1";

using sqlite::ConnectionHandle;
using sqlite::prepareStatement;

// The busy timeout is set before anything reads the file, so a file that
// another program has locked is waited for, not taken for a damaged one.
ConnectionHandle openFile(const fs::path& path, int flags, int busyTimeoutMs) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  ConnectionHandle db(raw);
  if (rc != SQLITE_OK) throwFileError(db.get(), path.string(), busyTimeoutMs);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), busyTimeoutMs);
  return db;
}

void exec(sqlite3* db, const std::string& sql, const std::string& context) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throwSqliteError(db, context);
}

void attach(sqlite3* db, const fs::path& file, const char* schema, int busyTimeoutMs) {
  const auto attach = prepareStatement(db, std::string("ATTACH DATABASE ?1 AS ") + schema);
  if (!attach.stmt) throwSqliteError(db, "Cannot attach " + file.string());
  sqlite3_bind_text(attach.stmt.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(attach.stmt.get()) != SQLITE_DONE)
    throwFileError(db, file.string(), busyTimeoutMs);
}

// Reading the catalogue is what reveals a file that is not a database, is
// locked, or is empty (SQLite takes an empty file for an empty database,
// and every query would then fail with "no such table").
void checkSchemaFile(sqlite3* db, const char* schema, const fs::path& file, int busyTimeoutMs) {
  const auto count =
      prepareStatement(db, std::string("SELECT count(*) FROM ") + schema + ".sqlite_master");
  if (!count.stmt) throwFileError(db, file.string(), busyTimeoutMs);
  if (sqlite3_step(count.stmt.get()) != SQLITE_ROW)
    throwFileError(db, file.string(), busyTimeoutMs);
  if (sqlite3_column_int64(count.stmt.get(), 0) == 0)
    throw DatabaseUnavailable("Empty or damaged schema file " + file.string() +
                              ": it holds no tables");
}

// Empty when the setting, or the table, is missing: the caller tells the
// user the folder is no database of this program.
std::string readSetting(sqlite3* db, const char* name) {
  const auto read = prepareStatement(db, "SELECT VALUE FROM main.ENGINE_SETTING WHERE NAME = ?1");
  if (!read.stmt) return "";
  sqlite3_bind_text(read.stmt.get(), 1, name, -1, SQLITE_STATIC);
  if (sqlite3_step(read.stmt.get()) != SQLITE_ROW) return "";
  const auto* text = sqlite3_column_text(read.stmt.get(), 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

void writeSettings(sqlite3* db, const std::string& folder, const std::string& rolePassword) {
  // The hash is made before anything is prepared: a failure leaves nothing
  // to release but the statement's owner.
  const std::pair<std::string, std::string> settings[] = {
      {"FORMAT", kFormat},
      {"ROLE_PASSWORD_HASH", hashRolePassword(rolePassword, RoleHashMethod::Sha512)},
      {"CLOCK_OFFSET_SECONDS", "0"},
  };
  const auto insert =
      prepareStatement(db, "INSERT INTO main.ENGINE_SETTING (NAME, VALUE) VALUES (?1, ?2)");
  if (!insert.stmt) throwSqliteError(db, "Writing settings in " + folder);
  for (const auto& [name, value] : settings) {
    sqlite3_bind_text(insert.stmt.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.stmt.get(), 2, value.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert.stmt.get());
    sqlite3_reset(insert.stmt.get());
    if (rc != SQLITE_DONE) throwSqliteError(db, "Writing settings in " + folder);
  }
}

}  // namespace

const std::vector<SchemaFile>& embeddedSchemas() {
  static const std::vector<SchemaFile> schemas = {
      {"VELOR", "velor.sqlite"},         {"VELOR_FIS", "velor_fis.sqlite"},
      {"VELOR_MAT", "velor_mat.sqlite"}, {"VELOR_VEN", "velor_ven.sqlite"},
      {"VELOR_FIN", "velor_fin.sqlite"}, {"VELOR_PCP", "velor_pcp.sqlite"},
      {"VELOR_PEC", "velor_pec.sqlite"},
  };
  return schemas;
}

std::unique_ptr<Connection> openEmbedded(const std::string& folder,
                                         const EmbeddedOptions& options) {
  const fs::path dir(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw DatabaseUnavailable("Database folder not found: " + folder);
  const fs::path mainFile = dir / "main.sqlite";
  if (!fs::is_regular_file(mainFile, ec))
    throw DatabaseUnavailable("Not an embedded database (main.sqlite missing): " + folder);
  for (const auto& s : embeddedSchemas()) {
    if (!fs::is_regular_file(dir / s.file, ec))
      throw DatabaseUnavailable("Incomplete embedded database (" + std::string(s.file) +
                                " missing): " + folder);
  }

  // Without SQLITE_OPEN_CREATE and with every file checked first, neither
  // the open nor the attachments can create anything.
  // A connection is used by one thread at a time: no per-call locking.
  const int wait = options.busyTimeoutMs;
  ConnectionHandle db = openFile(mainFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, wait);
  checkSchemaFile(db.get(), "main", mainFile, wait);
  if (readSetting(db.get(), "FORMAT") != kFormat)
    throw DatabaseUnavailable("Not an embedded database of this program: " + mainFile.string());
  for (const auto& s : embeddedSchemas()) {
    attach(db.get(), dir / s.file, s.schema, wait);
    checkSchemaFile(db.get(), s.schema, dir / s.file, wait);
  }
  exec(db.get(), "PRAGMA case_sensitive_like = ON", folder);
  // "name" is always a name, never a string, as on the server: a search on
  // a column that is not there must fail, not compare a constant.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  registerServerObjects(db.get(), options.user);
  return std::make_unique<SqliteConnection>(std::move(db), folder);
}

void createEmbedded(const std::string& folder, const std::string& rolePassword) {
  EmbeddedBuild build(folder, rolePassword, false);
  build.commit();
}

namespace sqlite {

bool isEmbeddedFileName(const std::string& name) {
  auto ours = [&](const char* file) {
    const std::string_view f(file);
    return name.starts_with(f) && (name.size() == f.size() || name[f.size()] == '-');
  };
  if (ours("main.sqlite")) return true;
  for (const auto& s : embeddedSchemas())
    if (ours(s.file)) return true;
  return false;
}

void writeEmptyEmbedded(const std::string& folder, const std::string& rolePassword) {
  const fs::path dir(folder);
  const int wait = EmbeddedOptions{}.busyTimeoutMs;
  ConnectionHandle db =
      openFile(dir / "main.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, wait);
  for (const auto& s : embeddedSchemas()) attach(db.get(), dir / s.file, s.schema, wait);
  exec(db.get(), "BEGIN", folder);
  exec(db.get(), std::string(embedded::kSqliteSchema), "Creating the schema in " + folder);
  writeSettings(db.get(), folder, rolePassword);
  exec(db.get(), "COMMIT", folder);
}

}  // namespace sqlite
}  // namespace etq
