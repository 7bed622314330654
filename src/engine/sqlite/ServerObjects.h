#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace etq {

// Registers on a connection the server objects the module calls, backed by
// the database's tables, and the Oracle functions its SQL uses (TO_CHAR,
// LPAD, RPAD, NVL). The session's state (user, company, language settings,
// enabled role) lives in a temporary table of the connection, so whoever
// holds the handle (the host, or the module that adopted it) sees the same
// session, as with a server.
void registerServerObjects(sqlite3* db, std::string_view user);
void registerOracleFunctions(sqlite3* db);

// Session values of the connection, read and written through the
// temporary table. Nothing when unset.
std::string sessionValue(sqlite3* db, std::string_view name);
void setSessionValue(sqlite3* db, std::string_view name, std::string_view value);

}  // namespace etq
