#include "engine/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "base/Errors.h"
#include "engine/NumberText.h"
#include "engine/sqlite/SqliteHandles.h"

namespace etq {
namespace {

using sqlite::prepareStatement;

bool isLocked(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }
bool isDamaged(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

struct AttachedFile {
  std::string schema;
  std::string path;
};

// The files of the connection: main and every attached schema.
std::vector<AttachedFile> filesOf(sqlite3* db) {
  std::vector<AttachedFile> files;
  const auto list =
      prepareStatement(db, "SELECT name, file FROM pragma_database_list WHERE file <> ''");
  if (!list.stmt) return files;
  sqlite3_stmt* raw = list.stmt.get();
  while (sqlite3_step(raw) == SQLITE_ROW)
    files.push_back({reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                     reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))});
  return files;
}

// Whether another program holds a lock that keeps readers out of `path`:
// a second connection that does not wait tries to read it.
bool lockedByAnother(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const sqlite::ConnectionHandle probe(raw);
  if (rc != SQLITE_OK) return false;
  const int read =
      sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  return isLocked(read);
}

// Whether the structure of the schema's file is damaged.
bool damaged(sqlite3* db, const std::string& schema) {
  const auto check = prepareStatement(db, "PRAGMA \"" + schema + "\".quick_check(1)");
  if (!check.stmt) return true;
  sqlite3_stmt* raw = check.stmt.get();
  if (sqlite3_step(raw) != SQLITE_ROW) return true;
  const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  return !result || std::string(result) != "ok";
}

std::string joined(const std::vector<std::string>& paths) {
  std::string out;
  for (const auto& p : paths) out += (out.empty() ? "" : ", ") + p;
  return out;
}

std::string seconds(int ms) { return formatGeneral(ms / 1000.0, 6); }

// The folder of the connection's main file, for messages that cannot name
// one file.
std::string folderOf(const std::vector<AttachedFile>& files) {
  for (const auto& f : files)
    if (f.schema == "main") return f.path.substr(0, f.path.rfind('/'));
  return "the database";
}

std::string lockedMessage(const std::string& files, bool several) {
  return std::string(several ? "Database files " : "Database file ") + files +
         (several ? " are" : " is") + " locked by another program";
}

}  // namespace

void throwFileError(sqlite3* db, const std::string& file, int waitedMs) {
  const int rc = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
  const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  if (isLocked(rc))
    throw DatabaseUnavailable(lockedMessage(file, false) + " (waited " + seconds(waitedMs) +
                              " s for it)");
  if (isDamaged(rc)) throw DatabaseUnavailable("Damaged database file " + file + ": " + message);
  throw DatabaseUnavailable("Cannot use the database file " + file + ": " + message);
}

void throwSqliteError(sqlite3* db, const std::string& prefix) {
  const int rc = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
  std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  if (!prefix.empty()) message = prefix + ": " + message;
  if (!isLocked(rc) && !isDamaged(rc)) throw DatabaseError(message);

  // The message is kept above: the checks below replace SQLite's own.
  const std::vector<AttachedFile> files = filesOf(db);
  std::vector<std::string> atFault;
  for (const auto& f : files)
    if (isLocked(rc) ? lockedByAnother(f.path) : damaged(db, f.schema)) atFault.push_back(f.path);
  if (atFault.empty()) throw DatabaseUnavailable(message + " (a file of " + folderOf(files) + ")");
  if (isLocked(rc))
    throw DatabaseUnavailable(lockedMessage(joined(atFault), atFault.size() > 1) + ": " + message);
  throw DatabaseUnavailable("Damaged database file " + joined(atFault) + ": " + message);
}

}  // namespace etq
