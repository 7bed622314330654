#include "engine/sqlite/SqlFunction.h"

#include <sqlite3.h>

#include <new>
#include <stdexcept>

#include "base/Errors.h"

namespace etq::sqlite {
namespace {

// What SQLite keeps as the function's user data, released by SQLite with
// the function.
struct Registered {
  SqlFunction fn;
};

void releaseRegistered(void* data) { delete static_cast<Registered*>(data); }

void callSafely(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
  const auto* registered = static_cast<const Registered*>(sqlite3_user_data(ctx));
  try {
    registered->fn(ctx, argc, argv);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::length_error&) {
    sqlite3_result_error_toobig(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (...) {
    sqlite3_result_error(ctx, "Unexpected failure inside an SQL function", -1);
  }
}

}  // namespace

sqlite3* dbOf(sqlite3_context* ctx) { return sqlite3_context_db_handle(ctx); }

void registerFunction(sqlite3* db, const std::string& name, int args, SqlFunction fn) {
  // SQLite releases the user data itself, also when the registration fails.
  auto* registered = new Registered{fn};
  if (sqlite3_create_function_v2(db, name.c_str(), args, SQLITE_UTF8, registered, callSafely,
                                 nullptr, nullptr, releaseRegistered) != SQLITE_OK)
    throw DatabaseError("Cannot register the SQL function " + name + ": " + sqlite3_errmsg(db));
}

}  // namespace etq::sqlite
