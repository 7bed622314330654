#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Param.h"
#include "engine/Value.h"

namespace etq {

class Dialect;

// A statement prepared on one connection, in the engine's own SQL with
// numbered placeholders. Single-threaded; lives no longer than its
// connection.
class Statement {
 public:
  virtual ~Statement() = default;
  // Values for the placeholders 1..n, with their declared types.
  virtual void bind(const std::vector<Value>& values, const std::vector<FieldType>& types) = 0;
  // Rows: a query whose rows are read with fetch() while other statements
  // may run on the same connection. Command: a statement run to its end
  // (its rows, if any, can still be fetched).
  enum class Mode { Rows, Command };
  // Runs the statement; rows, if any, are then read with fetch().
  virtual void run(Mode mode) = 0;
  virtual const std::vector<std::string>& columnNames() const = 0;
  // The next row into `row` (resized to the column count); false at the
  // end, leaving `row` untouched.
  virtual bool fetch(std::vector<Value>& row) = 0;
  virtual int64_t rowsAffected() const = 0;
  // Lets go of the result so the statement can run again.
  virtual void reset() = 0;
};

// Which engine a native handle belongs to.
enum class EngineKind { Sqlite = 1, Postgres = 2 };

// One session with a database: either opened by us or adopted from a host
// that keeps ownership of the native handle.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual const Dialect& dialect() const = 0;
  virtual std::unique_ptr<Statement> prepare(const std::string& sql) = 0;
  // Runs text that may hold several statements and no parameters.
  virtual void executeScript(const std::string& sql) = 0;
  virtual EngineKind engine() const = 0;
  virtual void* nativeHandle() const = 0;
  virtual bool adopted() const = 0;
  // Makes the statements up to endAtomic() one unit: all of their changes
  // stay, or, with ok false, none. Nests inside the host's transaction.
  virtual void beginAtomic() = 0;
  virtual void endAtomic(bool ok) = 0;
  // Enables the application role with its password. The password goes as
  // a value of its own, never inside SQL text, so no statement log, trace
  // or message of the server can hold it.
  virtual void enableRole(const std::string& role, const std::string& password) = 0;
  // A text naming the database for messages (a path, a host and database).
  virtual std::string description() const = 0;
};

// Runs `body` as one unit on the connection: its changes all stay, or,
// when it throws, none do (the body's own failure is the one rethrown).
template <typename Body>
void atomically(Connection& connection, Body&& body) {
  connection.beginAtomic();
  try {
    body();
  } catch (...) {
    try {
      connection.endAtomic(false);
    } catch (...) {
      // The body's failure is the one worth reporting.
    }
    throw;
  }
  connection.endAtomic(true);
}

}  // namespace etq
