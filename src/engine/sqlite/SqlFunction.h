#pragma once

#include <string>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;

namespace etq::sqlite {

// A scalar SQL function of ours. It may throw: the adapter below turns the
// exception into the statement's error.
using SqlFunction = void (*)(sqlite3_context*, int argc, sqlite3_value** argv);

// Registers `fn` on the connection under `name` for `args` arguments. SQLite
// is C and nothing may unwind through it, so every call goes through one
// noexcept adapter: an exception becomes sqlite3_result_error (out of memory
// as SQLite's own), and the statement fails cleanly. Throws DatabaseError
// when SQLite refuses the registration.
void registerFunction(sqlite3* db, const std::string& name, int args, SqlFunction fn);

// The connection a function call runs on.
sqlite3* dbOf(sqlite3_context* ctx);

}  // namespace etq::sqlite
