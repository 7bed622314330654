#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace etq {

class Connection;

// What callers outside the engine may do with a PostgreSQL server; the
// driver itself stays behind engine/Database.h.

// Opens a connection from libpq connection parameters (a conninfo string
// or URI) with an optional user and password that override it.
std::unique_ptr<Connection> openPostgres(const std::string& conninfo, const std::string& user,
                                         const std::string& password);

// The server database on PostgreSQL: schemas velor, velor_fis, ... with the
// tables of the embedded database (one schema definition serves both) and
// the server objects as SQL and PL/pgSQL functions.
std::string postgresSchemaFrom(std::string_view embeddedSchema);

// Creates the schemas, tables and functions in the connected database, in
// one transaction (or inside the caller's, which may fill them before it
// commits): a failure leaves the database as it was. With `replace`,
// existing schemas of ours are dropped first; otherwise their presence is
// an error. A creation running in another session makes it fail at once.
// The role password is stored only as a hash.
void createPostgres(Connection& connection, const std::string& rolePassword, bool replace);

}  // namespace etq
