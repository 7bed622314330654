#include "engine/Database.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/Query.h"

namespace etq {
namespace {

std::vector<Database*>& registry() {
  static std::vector<Database*> all;
  return all;
}

}  // namespace

std::optional<std::string> paramValue(const std::vector<std::string>& lines,
                                      std::string_view name) {
  for (const auto& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (equalsNoCase(std::string_view(line).substr(0, eq), name)) return line.substr(eq + 1);
  }
  return std::nullopt;
}

Database::Database(std::string name) : m_name(std::move(name)) { registry().push_back(this); }

Database::~Database() {
  try {
    close();
  } catch (...) {
    // A destructor must not throw; closing failed queries is best effort.
  }
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(std::string_view name) {
  for (Database* db : registry())
    if (equalsNoCase(db->name(), name)) return db;
  return nullptr;
}

Database& Database::named(std::string_view name) {
  if (Database* db = find(name)) return *db;
  throw DatabaseError("Unknown database: " + std::string(name));
}

void Database::setParams(std::vector<std::string> lines) {
  if (connected())
    throw DatabaseError("Cannot change the parameters of database '" + m_name +
                        "' while it is connected");
  m_params = std::move(lines);
}

std::optional<std::string> Database::param(std::string_view name) const {
  return paramValue(m_params, name);
}

void Database::adopt(NativeHandle handle) {
  close();
  m_connection = adoptConnection(handle);
}

void Database::close() {
  // Queries with a prepared statement are registered; each detaches itself
  // when it lets its statement go, so work on a copy.
  const std::vector<Query*> prepared = m_queries;
  for (Query* q : prepared) {
    q->close();
    q->releaseStatement();
  }
  m_queries.clear();
  m_connection.reset();
}

Connection& Database::connection() {
  if (m_connection) return *m_connection;
  m_connection = openConnection(m_driver, m_params);
  if (m_onConnect) {
    try {
      m_onConnect(*this);
    } catch (...) {
      // A session whose preparation failed (role, company) is not used.
      close();
      throw;
    }
  }
  return *m_connection;
}

void Database::observe(const std::string& sql) const {
  if (m_observer) m_observer(redactSecrets(sql));
}

void Database::attach(Query* q) {
  if (std::find(m_queries.begin(), m_queries.end(), q) == m_queries.end()) m_queries.push_back(q);
}

void Database::detach(Query* q) {
  m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), q), m_queries.end());
}

}  // namespace etq
