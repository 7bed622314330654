#pragma once

#include <string>

struct sqlite3;

namespace etq {

// Raises the error of the last failed call on `db`, with `prefix` (may be
// empty) before SQLite's message. A file that is locked by another
// program, damaged or unreadable makes it a DatabaseUnavailable naming the
// file at fault (found by checking each file of the connection), so the
// user learns which file to look at; anything else is a DatabaseError.
[[noreturn]] void throwSqliteError(sqlite3* db, const std::string& prefix);

// The same for a failure while opening `file` itself: no search needed.
// Always a DatabaseUnavailable; `waitedMs` is how long a lock was waited
// for.
[[noreturn]] void throwFileError(sqlite3* db, const std::string& file, int waitedMs);

}  // namespace etq
