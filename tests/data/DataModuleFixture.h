#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engines.h"
#include "data/DataModule.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "engine/postgres/PgConnection.h"

namespace etq::test {

// A fresh database of the engine, a connection opened the way a host opens
// its own, and the module's data module, ready for a hand-off.
class DataModuleFixture : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    m_host = GetParam() == TestEngine::Sqlite ? openEmbedded(m_fresh.location(), {})
                                              : openPostgres(m_fresh.location(), "", "");
    m_hostDb.adopt(handle());
    m_dataModule = std::make_unique<TDataModule_Library>(settings());
  }
  void TearDown() override { m_dataModule.reset(); }

  // Installation settings that reach the fresh database by the module's own
  // connection.
  InstallationSettings settings() const {
    InstallationSettings s = InstallationSettings::parse("", "test");
    s.driver = GetParam() == TestEngine::Sqlite ? "SQLITE" : "POSTGRES";
    s.serverName = m_fresh.location();
    s.rolePassword = "host-role";
    if (GetParam() == TestEngine::Postgres) s.userName = "postgres";
    return s;
  }
  NativeHandle handle() const { return {m_host->engine(), m_host->nativeHandle()}; }

  // Runs a statement on the host's own session.
  void hostRun(const std::string& sql) {
    Query q(m_hostDb);
    q.setSql(sql);
    q.execSql();
  }
  void addRow(const std::string& name, const std::string& value, int position) {
    Query q(m_hostDb);
    q.setSql("INSERT INTO velor.velor_session (name, c_value, n_value) VALUES (:N, :V, :P)");
    q.paramByName("N").setText(name);
    q.paramByName("V").setText(value);
    q.paramByName("P").setFloat(position);
    q.execSql();
  }
  int64_t hostCount(const std::string& sql) {
    Query q(m_hostDb);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
  }

  FreshDatabase m_fresh{GetParam(), "host-role"};
  std::unique_ptr<Connection> m_host;
  Database m_hostDb{"HOST_SIDE"};
  std::unique_ptr<TDataModule_Library> m_dataModule;
};

}  // namespace etq::test
