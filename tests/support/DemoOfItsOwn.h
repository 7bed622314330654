#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engines.h"
#include "TempDir.h"
#include "engine/Database.h"

namespace etq::test {

// A demo database of a test's own, on the engine: for sessions that change
// it (consuming its pending inconsistencies, say).
class DemoOfItsOwn {
 public:
  explicit DemoOfItsOwn(TestEngine engine);
  bool postgres() const { return m_engine == TestEngine::Postgres; }
  // The folder, or the connection string.
  std::string location() const;
  // The first column of the first row of `sql`, as a whole number.
  int64_t count(const std::string& sql);
  // The role's password from now on, and the text of the demo's failure
  // for `company`.
  void setRolePassword(const std::string& password);
  void setFailure(int company, const std::string& text);

 private:
  std::string settingsTable() const;
  void setSetting(const std::string& name, const std::string& value);

  TestEngine m_engine;
  std::unique_ptr<TempDir> m_copy;
  std::unique_ptr<FreshDatabase> m_fresh;
  Database m_db{"DEMO_OF_ITS_OWN"};
};

}  // namespace etq::test
