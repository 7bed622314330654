#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "engine/postgres/PgConnection.h"

namespace etq {
namespace {

using test::TestEngine;

class DatabaseTest : public testing::TestWithParam<TestEngine> {
 protected:
  // A connection opened the way a host opens its own.
  std::unique_ptr<Connection> hostConnection() {
    Database opener("HOST_OPENER");
    m_fresh.configure(opener);
    if (GetParam() == TestEngine::Sqlite) return openEmbedded(m_fresh.location(), {});
    return openPostgres(m_fresh.location(), "", "");
  }
  // Runs a statement on a native handle, bypassing the engine.
  bool nativeWorks(void* handle) {
    if (GetParam() == TestEngine::Sqlite)
      return sqlite3_exec(static_cast<sqlite3*>(handle), "SELECT COUNT(*) FROM VELOR_FIS.EMPRESA",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    PGresult* r = PQexec(static_cast<PGconn*>(handle), "SELECT COUNT(*) FROM velor_fis.empresa");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
  }
  EngineKind kind() const {
    return GetParam() == TestEngine::Sqlite ? EngineKind::Sqlite : EngineKind::Postgres;
  }

  test::FreshDatabase m_fresh{GetParam(), "role-pw"};
};

TEST_P(DatabaseTest, QueriesFindTheDatabaseByNameIgnoringCase) {
  Database db("Data_Base_Test");
  m_fresh.configure(db);
  Query q("DATA_BASE_TEST");
  q.setSql("SELECT DUMMY FROM DUAL");
  q.open();
  EXPECT_EQ(q.field(0).asText(), "X");
  Query missing("No_Such_Database");
  missing.setSql("SELECT 1 FROM DUAL");
  EXPECT_THROW(missing.open(), DatabaseError);
}

// No engine needed: the lookup only reads the names of the live databases.
TEST(DatabaseLookup, NamedFindsIgnoringCaseAndNamesWhatIsMissing) {
  Database db("Data_Base_Lookup");
  EXPECT_EQ(&Database::named("DATA_BASE_LOOKUP"), &db);
  try {
    Database::named("No_Such_Database");
    FAIL() << "found a database that does not exist";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "Unknown database: No_Such_Database");
  }
}

TEST_P(DatabaseTest, OwnConnectionRunsItsHandlerBeforeTheFirstQuery) {
  Database db("OWN");
  m_fresh.configure(db);
  auto params = db.params();
  params.push_back("DEFAULT COMPANY=7");
  db.setParams(params);
  std::vector<std::string> log;
  db.setConnectHandler([&](Database& self) {
    log.push_back("connect");
    Query q(self);
    q.setSql("SET ROLE VELOR_USER IDENTIFIED BY role-pw");
    q.execSql();
    log.push_back("role");
    q.setSql("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
    q.execSql();
    log.push_back("nls");
    q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setFloat(std::stod(*self.param("default company")));
    q.execSql();
    log.push_back("company");
  });
  EXPECT_FALSE(db.connected());
  Query q(db);
  q.setSql("select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual");
  q.open();
  EXPECT_EQ(log, (std::vector<std::string>{"connect", "role", "nls", "company"}));
  EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 7);

  Query again(db);
  again.setSql("SELECT 1 FROM DUAL");
  again.open();
  EXPECT_EQ(log.size(), 4u);  // one connection, one handler run
}

TEST_P(DatabaseTest, AFailingHandlerLeavesNoConnection) {
  Database db("FAILING");
  m_fresh.configure(db);
  db.setConnectHandler([](Database& self) {
    Query q(self);
    q.setSql("SET ROLE VELOR_USER IDENTIFIED BY wrong");
    q.execSql();
  });
  Query q(db);
  q.setSql("SELECT 1 FROM DUAL");
  EXPECT_THROW(q.open(), DatabaseError);
  EXPECT_FALSE(db.connected());
}

TEST_P(DatabaseTest, AdoptedHandleRunsNoHandlerAndSurvivesTheRelease) {
  auto host = hostConnection();
  void* raw = host->nativeHandle();
  bool handlerRan = false;
  {
    Database db("ADOPTER");
    db.setConnectHandler([&](Database&) { handlerRan = true; });
    db.adopt({kind(), raw});
    Query q(db);
    q.setSql("SELECT DUMMY FROM DUAL");
    q.open();
    EXPECT_EQ(q.field(0).asText(), "X");
    db.close();  // closes the query and lets the handle go
    EXPECT_FALSE(q.active());
  }
  EXPECT_FALSE(handlerRan);
  EXPECT_TRUE(nativeWorks(raw));
}

TEST_P(DatabaseTest, AdoptedHandleSharesTheHostSession) {
  auto host = hostConnection();
  {
    Database hostDb("HOST_SIDE");
    hostDb.adopt({kind(), host->nativeHandle()});
    Query q(hostDb);
    q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setFloat(3);
    q.execSql();
  }
  Database module("MODULE_SIDE");
  module.adopt({kind(), host->nativeHandle()});
  Query q(module);
  q.setSql("select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual");
  q.open();
  EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 3);
}

TEST_P(DatabaseTest, SeveralQueriesReadAtOnceOnOneConnection) {
  Database db("INTERLEAVED");
  m_fresh.configure(db);
  Query a(db), b(db);
  a.setSql("SELECT DUMMY FROM DUAL UNION ALL SELECT 'Y' FROM DUAL");
  b.setSql("SELECT 'Z' FROM DUAL");
  a.open();
  b.open();
  EXPECT_EQ(b.field(0).asText(), "Z");
  a.next();
  EXPECT_EQ(a.field(0).asText(), "Y");
}

TEST_P(DatabaseTest, ParametersCannotChangeWhileConnected) {
  Database db("PARAMS");
  m_fresh.configure(db);
  auto params = db.params();
  params.insert(params.end(), {"A=1=2", "Default Company=5"});
  db.setParams(params);
  EXPECT_EQ(db.param("a"), "1=2");
  EXPECT_EQ(db.param("DEFAULT COMPANY"), "5");
  EXPECT_FALSE(db.param("MISSING"));
  db.connection();
  EXPECT_THROW(db.setParams({}), DatabaseError);
  db.close();
  EXPECT_NO_THROW(db.setParams({}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// A database that will not open is no fault of the statement that needed
// it: the message says what is wrong with the database and quotes no SQL.
TEST(UnavailableDatabase, IsReportedWithoutTheStatement) {
  struct Case {
    const char* driver;
    std::string params;
    std::string message;  // the whole message, or its start
  };
  const Case cases[] = {
      {"SQLITE", "PATH=/nonexistent/etq-db", "Database folder not found: /nonexistent/etq-db"},
      {"POSTGRES", "CONNINFO=host=/nonexistent/etq-socket port=1 password='Sekr3t words'",
       "Cannot connect to the PostgreSQL server: "},
  };
  for (const auto& c : cases) {
    Database db("UNAVAILABLE");
    db.setDriverName(c.driver);
    db.setParams({c.params});
    Query q(db);
    q.setSql("SELECT CODIGO_EMPRESA FROM VELOR_FIS.EMPRESA");
    for (bool execute : {false, true}) {
      try {
        execute ? q.execSql() : q.open();
        ADD_FAILURE() << c.driver << " opened";
      } catch (const DatabaseUnavailable& e) {
        const std::string msg = e.what();
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << msg;
        EXPECT_EQ(msg.find("Statement"), std::string::npos) << msg;
        EXPECT_EQ(msg.find("EMPRESA"), std::string::npos) << msg;
        EXPECT_EQ(msg.find("Sekr3t"), std::string::npos) << msg;
      }
    }
  }
}

}  // namespace
}  // namespace etq
