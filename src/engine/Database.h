#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Driver.h"

namespace etq {

class Query;

// The name under which the module's own code finds its database, in every
// query and in the data module that holds it.
inline constexpr const char* kModuleDatabase = "Data_Base";

// A handle owned by somebody else (the host): the engine it belongs to and
// the native connection (sqlite3*, PGconn*).
struct NativeHandle {
  EngineKind engine = EngineKind::Sqlite;
  void* handle = nullptr;
};

// The logical database that queries name ("Data_Base"). It either adopts a
// host's native handle, which it only lets go of, or opens a connection of
// its own from its parameter list on first use and then runs its connect
// handler. Queries find it by name, without regard to letter case.
// Single-threaded, like everything of the module.
class Database {
 public:
  using ConnectHandler = std::function<void(Database&)>;

  explicit Database(std::string name = kModuleDatabase);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  static Database* find(std::string_view name);
  // The database of that name; throws DatabaseError when there is none.
  static Database& named(std::string_view name);

  const std::string& name() const { return m_name; }

  // The connection parameters, one "NAME=VALUE" line each. Changing them is
  // refused while connected, as the original engine layer did.
  const std::vector<std::string>& params() const { return m_params; }
  void setParams(std::vector<std::string> lines);
  // The value of the first line whose name (text before the first "=")
  // matches ignoring case; nothing when there is no such line.
  std::optional<std::string> param(std::string_view name) const;

  // "SQLITE" (a folder, "SERVER NAME" or "PATH" its location) or "POSTGRES".
  void setDriverName(std::string driver) { m_driver = std::move(driver); }
  const std::string& driverName() const { return m_driver; }
  void setConnectHandler(ConnectHandler handler) { m_onConnect = std::move(handler); }

  // Takes the host's handle; opens nothing and runs no connect handler.
  void adopt(NativeHandle handle);
  // Closes every query of this database and drops their statements, then
  // the connection (an adopted handle is only let go).
  void close();
  bool connected() const { return m_connection != nullptr; }

  // The live connection, opened on first use.
  Connection& connection();

  // Called with the text of every statement a query of this database runs,
  // as written (passwords masked); for diagnostics and tests.
  using StatementObserver = std::function<void(const std::string& sql)>;
  void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }
  void observe(const std::string& sql) const;

  // Queries holding a prepared statement register themselves, so close()
  // can close them and drop their statements before the connection goes.
  void attach(Query* q);
  void detach(Query* q);

 private:
  std::string m_name;
  std::string m_driver = "SQLITE";
  std::vector<std::string> m_params;
  ConnectHandler m_onConnect;
  StatementObserver m_observer;
  std::unique_ptr<Connection> m_connection;
  std::vector<Query*> m_queries;
};

// Opens a connection of our own with the given driver and parameters.
std::unique_ptr<Connection> openConnection(const std::string& driver,
                                           const std::vector<std::string>& params);
// Wraps a host's handle without taking ownership.
std::unique_ptr<Connection> adoptConnection(NativeHandle handle);

// The value of NAME in "NAME=VALUE" lines (first "=", name ignoring case).
std::optional<std::string> paramValue(const std::vector<std::string>& lines, std::string_view name);

}  // namespace etq
