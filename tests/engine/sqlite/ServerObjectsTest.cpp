/*
 * Runs the module's server-side objects against each engine from testEngines, then three checks
 * that only the embedded SQLite engine allows. The shared checks cover the role check, the
 * per-session company, the permission and digit helpers, error translation, pending
 * inconsistencies, the clock offset, cross-schema transactions, and UPPER and LOWER. The
 * ServerObjects fixture builds a fresh database with a known role password and connects m_db as
 * user "ana". run executes a statement and scalar returns the first column of the opened query, on
 * m_db or on another Database passed in. The embedded tests cover TO_CHAR under the language
 * settings, the main database's file, and a statement trace that must never hold the role
 * password.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/Query.h"

namespace etq {
namespace {

using test::TestEngine;

class ServerObjects : public testing::TestWithParam<TestEngine> {
 protected:
  // m_fresh is declared before m_db, so it is constructed first and is ready when SetUp configures
  // m_db.
  void SetUp() override { m_fresh.configure(m_db, "ana"); }
  void run(const std::string& sql, Database* db = nullptr) {
    Query q(db ? *db : m_db);
    q.setSql(sql);
    q.execSql();
  }
  Value scalar(const std::string& sql, Database* db = nullptr) {
    Query q(db ? *db : m_db);
    q.setSql(sql);
    q.open();
    return q.field(0);
  }
  // The settings table name comes from the connection's dialect rather than being fixed here.
  std::string settings() { return m_db.connection().dialect().settingsTable(); }
  // The session's user name for "ana" as the fresh database spells it.
  std::string user() { return m_fresh.user("ana"); }

  test::FreshDatabase m_fresh{GetParam(), "Secret-Role-1"};
  Database m_db{"SERVER_OBJECTS_DB"};
};

TEST_P(ServerObjects, RoleNeedsItsPassword) {
  // The password matches only in its exact case, and only for the role it was set for.
  EXPECT_NO_THROW(run("SET ROLE VELOR_USER IDENTIFIED BY Secret-Role-1"));
  EXPECT_THROW(run("SET ROLE VELOR_USER IDENTIFIED BY secret-role-1"), DatabaseError);
  EXPECT_THROW(run("SET ROLE OTHER_ROLE IDENTIFIED BY Secret-Role-1"), DatabaseError);
  // Only a salted hash is stored.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + settings() + " WHERE VALUE LIKE '%Secret-Role-1%'")
                .asInteger(),
            0);
}

TEST_P(ServerObjects, CompanyIsPerSession) {
  // A new session has no company set, so the getter returns NULL.
  EXPECT_TRUE(scalar("select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual").isNull());
  Query set(m_db);
  set.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  // The value set with setFloat(3) must read back as integer 3.
  set.paramByName("empresa").setFloat(3);
  set.execSql();
  EXPECT_EQ(scalar("select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual").asInteger(), 3);

  Database other("OTHER_SESSION");
  m_fresh.configure(other);
  // A second session on the same database does not see the first session's company.
  EXPECT_TRUE(scalar("select VELOR.PKG_VELOR.Get_Empresa from dual", &other).isNull());
}

TEST_P(ServerObjects, PermissionComesFromTheUsersCompanies) {
  // The user is linked to company 1 only; company 2 belongs to another user.
  run("INSERT INTO VELOR.USUARIO_EMPRESA VALUES ('" + user() + "', 1)");
  run("INSERT INTO VELOR.USUARIO_EMPRESA VALUES ('SOMEBODY_ELSE', 2)");
  EXPECT_EQ(scalar("SELECT VELOR.PERMISSAO_EMPRESA(1) FROM DUAL").asInteger(), 1);
  EXPECT_EQ(scalar("SELECT VELOR.PERMISSAO_EMPRESA(2) FROM DUAL").asInteger(), 0);
  // A NULL company yields 0, not NULL.
  EXPECT_EQ(scalar("SELECT VELOR.PERMISSAO_EMPRESA(NULL) FROM DUAL").asInteger(), 0);
}

TEST_P(ServerObjects, SoNumeroKeepsTheDigitsInOrder) {
  // Punctuation is dropped and the digits keep their order; text without digits and NULL both give
  // NULL.
  EXPECT_EQ(scalar("SELECT VELOR.SO_NUMERO('12.345.678/0001-90') FROM DUAL").asText(),
            "12345678000190");
  EXPECT_TRUE(scalar("SELECT VELOR.SO_NUMERO('abc') FROM DUAL").isNull());
  EXPECT_TRUE(scalar("SELECT VELOR.SO_NUMERO(NULL) FROM DUAL").isNull());
}

TEST_P(ServerObjects, ErrorMessagesAreTranslatedFromTheTable) {
  run("INSERT INTO VELOR.ERRO_TRADUCAO VALUES (1, 'ORA-00001', 'Registro já cadastrado.')");
  Query q(m_db);
  q.setSql("select velor.pkg_erro.mensagem_erro(:1) mensagem from dual");
  // The message's leading code matches the table row, so the stored translation replaces the whole
  // text, trailing line included.
  q.paramByName("1").setText("ORA-00001: unique constraint (X) violated\nmore");
  q.open();
  EXPECT_EQ(q.fieldByName("MENSAGEM").asText(), "Registro já cadastrado.");
  q.close();
  // With no matching row, the result must keep the error text and leave out the Statement line.
  q.paramByName("1").setText("disk I/O error\nStatement: SELECT 1");
  q.open();
  const std::string unknown = q.fieldByName("mensagem").asText();
  EXPECT_NE(unknown.find("disk I/O error"), std::string::npos);
  EXPECT_EQ(unknown.find("Statement"), std::string::npos);
}

TEST_P(ServerObjects, InconsistenciesAreRecordedAndClearedPerUser) {
  const std::string me = user();
  // Two pending rows belong to this user and one to another user.
  run("INSERT INTO VELOR_FIS.INCONSISTENCIA_PENDENTE VALUES (1, '" + me +
      "', 1, '2024-02-13 00:00:00', 10, 'NF', '1', 'a')");
  run("INSERT INTO VELOR_FIS.INCONSISTENCIA_PENDENTE VALUES (2, '" + me +
      "', 1, '2024-02-12 00:00:00', 11, 'NF', '2', 'b')");
  run("INSERT INTO VELOR_FIS.INCONSISTENCIA_PENDENTE VALUES (3, 'SOMEBODY_ELSE', 2, "
      "'2024-02-12 00:00:00', 12, 'NF', '3', 'c')");
  // Records only this user's pending rows, hence a count of 2.
  run("BEGIN  VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO").asInteger(), 2);
  // Afterwards only the other user's pending row remains.
  run("BEGIN  VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
      "  DELETE VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO").asInteger(), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE").asInteger(), 1);
}

TEST_P(ServerObjects, ServerClockFollowsTheConfiguredOffset) {
  const Value before = scalar("SELECT SYSDATE \"Data\" FROM DUAL");
  ASSERT_TRUE(before.isDateTime());
  EXPECT_NEAR(before.asDateTime(), localNow(), 2.0 / 86400);
  // 10800 seconds is 3 hours, or 0.125 day, which is how far SYSDATE must move.
  run("UPDATE " + settings() + " SET VALUE = '10800' WHERE NAME = 'CLOCK_OFFSET_SECONDS'");
  EXPECT_NEAR(scalar("SELECT SYSDATE FROM DUAL").asDateTime(), localNow() + 0.125, 2.0 / 86400);
}

TEST_P(ServerObjects, TransactionsSpanSchemas) {
  Connection& c = m_db.connection();
  // The transaction is begun on the connection itself, so both inserts, in different schemas, fall
  // inside it and roll back together.
  c.executeScript("BEGIN");
  run("INSERT INTO VELOR_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)");
  run("INSERT INTO VELOR_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO) VALUES (1)");
  c.executeScript("ROLLBACK");
  EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM VELOR_FIS.EMPRESA) + "
                   "(SELECT COUNT(*) FROM VELOR_MAT.ALMOXARIFADO) FROM DUAL")
                .asInteger(),
            0);
}

TEST_P(ServerObjects, UpperAndLowerChangeEveryLetterOfTheSessionsText) {
  // Non-ASCII letters change case too, not only a to z.
  EXPECT_EQ(scalar("SELECT UPPER('ã é ç abc') FROM DUAL").asText(), "Ã É Ç ABC");
  EXPECT_EQ(scalar("SELECT LOWER('ÃÉ XY') FROM DUAL").asText(), "ãé xy");
  run("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  run("CREATE TABLE VELOR.T (N NUMERIC, D TIMESTAMP)");
  run("INSERT INTO VELOR.T VALUES (53.5, '2024-02-13 10:00:00')");
  // After the language settings, UPPER on a number and LOWER on a timestamp first turn the value
  // into text. That gives 53.5 as '53,5' and the timestamp as day/month/year with no time.
  EXPECT_EQ(scalar("SELECT UPPER(N) FROM VELOR.T").asText(), "53,5");
  EXPECT_EQ(scalar("SELECT LOWER(D) FROM VELOR.T").asText(), "13/02/2024");
}

// engineParamName names one instance per engine available.
INSTANTIATE_TEST_SUITE_P(Engines, ServerObjects, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// The embedded engine's TO_CHAR follows the session's language settings.
TEST(EmbeddedServerObjects, NlsParametersSetDecimalCommaAndDayMonthYear) {
  test::FreshDatabase fresh(TestEngine::Sqlite);
  Database db("NLS_DB");
  fresh.configure(db);
  auto scalar = [&](const std::string& sql) {
    Query q(db);
    q.setSql(sql);
    q.open();
    return q.field(0).asText();
  };
  // Before the settings, TO_CHAR uses a decimal point.
  EXPECT_EQ(scalar("SELECT TO_CHAR(53.5) FROM DUAL"), "53.5");
  Query nls(db);
  nls.setSql("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  nls.execSql();
  EXPECT_EQ(scalar("SELECT TO_CHAR(53.5) FROM DUAL"), "53,5");
  // '999999D999' gives six digit places, a decimal and three places. 53 fills two digit places,
  // leaving four blanks, plus one leading blank for the sign: five spaces and '53,500', eleven
  // characters in all.
  EXPECT_EQ(scalar("SELECT TO_CHAR(53.5, '999999D999') FROM DUAL"), "     53,500");
  // The date alone prints as day/month/year, with no time.
  EXPECT_EQ(scalar("SELECT TO_CHAR(TO_DATE('2024-02-13 10:00:00')) FROM DUAL"), "13/02/2024");
}

// A folder's main database is a real file: that makes a commit across the
// schema files atomic.
TEST(EmbeddedServerObjects, MainDatabaseIsAFileOfTheFolder) {
  test::FreshDatabase fresh(TestEngine::Sqlite);
  Database db("MAIN_FILE_DB");
  fresh.configure(db);
  Query q(db);
  q.setSql("SELECT file FROM pragma_database_list WHERE name = 'main'");
  q.open();
  // The path is the folder from fresh.location with main.sqlite appended.
  EXPECT_EQ(q.field(0).asText(), fresh.location() + "/main.sqlite");
}

// Every statement SQLite runs, as its text; the role's password must be in
// none of them, right or wrong.
TEST(EmbeddedServerObjects, TheRolePasswordIsNeverStatementText) {
  test::FreshDatabase fresh(TestEngine::Sqlite, "right secret words");
  Database db("ROLE_TRACE_DB");
  fresh.configure(db);
  std::vector<std::string> traced;
  // SQLITE_TRACE_STMT hands the callback each statement's text as it starts. The capture-free
  // lambda converts to the C function pointer that sqlite3_trace_v2 takes.
  sqlite3_trace_v2(
      static_cast<sqlite3*>(db.connection().nativeHandle()), SQLITE_TRACE_STMT,
      [](unsigned, void* log, void*, void* text) {
        static_cast<std::vector<std::string>*>(log)->push_back(static_cast<const char*>(text));
        return 0;
      },
      &traced);
  Query q(db);
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY wrong 'secret' words");
  EXPECT_THROW(q.execSql(), DatabaseError);
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY right secret words");
  EXPECT_NO_THROW(q.execSql());
  // Tracing is turned off before traced goes out of scope, so the callback never writes to a
  // destroyed vector.
  sqlite3_trace_v2(static_cast<sqlite3*>(db.connection().nativeHandle()), 0, nullptr, nullptr);
  ASSERT_FALSE(traced.empty());
  // 'secret' appears in both passwords, so one search covers the right one and the wrong one.
  for (const auto& text : traced) EXPECT_EQ(text.find("secret"), std::string::npos) << text;
}

}  // namespace
}  // namespace etq
