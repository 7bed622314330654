/*
 * Checks that each custom SQL function registered on the embedded SQLite engine fails its
 * statement with a stated message and leaves the connection usable. Each row of kFailingCalls
 * gives a function and arity, setup statements that provoke the failure, the SQL that calls it and
 * the start of the expected message. The parameterized test runs the setup, captures the first
 * line of the thrown DatabaseError, and then proves the session goes on: a write still commits,
 * and a traced follow-up count runs as a top-level statement. A second test compares the table's
 * (name, arity) pairs with the functions the engine registers beyond a plain SQLite connection, so
 * a function without a row fails the build's tests.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <utility>

#include "Engines.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

// One failing call of a function registered on the embedded engine: the
// statements that prepare the failure, the call, and the start of the
// message the call must fail with.
struct FailingCall {
  const char* function;  // as registered
  // The registered arity, not the count the SQL passes: the nvl and velor_so_numero rows pass the
  // wrong count on purpose to get SQLite's arity error.
  int args;
  // Run in order before the call; an empty list means the call fails on its own arguments.
  std::vector<const char*> setup;
  const char* sql;
  // Compared as a prefix of the failure's first line, so any detail after it does not matter.
  const char* message;
};

// Lets gtest print a row as function/arity: SQL in test names and failure output.
void PrintTo(const FailingCall& c, std::ostream* os) {
  *os << c.function << "/" << c.args << ": " << c.sql;
}

// A session whose date format cannot be written: every function that turns
// a date into text the session's way fails.
const char* kBrokenDateFormat =
    "UPDATE temp.VELOR_SESSAO SET VALOR = 'QQ' WHERE NOME = 'NLS_DATE_FORMAT'";
// Without the session table, functions that store session state have nowhere to keep it.
const char* kNoSessionTable = "DROP TABLE temp.VELOR_SESSAO";

// One row per failing call; rows are collapsed to (function, arity) pairs for the coverage test,
// so adding a function means adding at least one row here.
const FailingCall kFailingCalls[] = {
    {"to_char",
     1,
     {kBrokenDateFormat},
     "SELECT TO_CHAR(D) FROM VELOR.T",
     "Unsupported date format 'QQ'"},
    {"to_char", 2, {}, "SELECT TO_CHAR(5, 'QQ') FROM DUAL", "Unsupported number format 'QQ'"},
    {"to_char", 2, {}, "SELECT TO_CHAR('five', '999') FROM DUAL", "ORA-01722: invalid number"},
    {"lpad", 2, {}, "SELECT LPAD('x', 'abc') FROM DUAL", "ORA-01722: invalid number"},
    {"lpad", 3, {}, "SELECT LPAD('x', 1e12, '*') FROM DUAL", "string or blob too big"},
    {"rpad", 2, {}, "SELECT RPAD('x', 1e12) FROM DUAL", "string or blob too big"},
    {"rpad", 3, {}, "SELECT RPAD('x', 'abc', '*') FROM DUAL", "ORA-01722: invalid number"},
    {"nvl", 2, {}, "SELECT NVL(1) FROM DUAL", "wrong number of arguments to function NVL()"},
    {"trunc", 1, {}, "SELECT TRUNC('abc') FROM DUAL", "ORA-01722: invalid number"},
    {"to_date", 1, {}, "SELECT TO_DATE('abc') FROM DUAL", "ORA-01858"},
    {"to_date",
     2,
     {},
     "SELECT TO_DATE('01/01/2020', 'QQ') FROM DUAL",
     "Unsupported date format 'QQ'"},
    {"upper",
     1,
     {kBrokenDateFormat},
     "SELECT UPPER(D) FROM VELOR.T",
     "Unsupported date format 'QQ'"},
    {"lower",
     1,
     {kBrokenDateFormat},
     "SELECT LOWER(D) FROM VELOR.T",
     "Unsupported date format 'QQ'"},
    {"velor_set_role",
     2,
     {},
     "SELECT velor_set_role('DBA', 'pw') FROM DUAL",
     "ORA-01919: role 'DBA' does not exist"},
    {"velor_set_role",
     2,
     {kNoSessionTable},
     "SET ROLE VELOR_USER IDENTIFIED BY pw",
     "Cannot keep the session's ROLE"},
    {"velor_set_nls_parameters",
     0,
     {kNoSessionTable},
     "BEGIN VELOR.SET_NLS_PARAMETERS; END;",
     "Cannot keep the session's NLS_NUMERIC_CHARACTERS"},
    {"velor_pkg_velor_set_empresa",
     1,
     {},
     "BEGIN VELOR.PKG_VELOR.SET_EMPRESA('abc'); END;",
     "ORA-01722: invalid number"},
    {"velor_pkg_velor_get_empresa",
     0,
     {"INSERT OR REPLACE INTO temp.VELOR_SESSAO (NOME, VALOR) VALUES ('EMPRESA', '7x')"},
     "SELECT VELOR.PKG_VELOR.Get_Empresa FROM DUAL",
     "The session's company is not a whole number: '7x'"},
    {"velor_permissao_empresa",
     1,
     {},
     "SELECT VELOR.PERMISSAO_EMPRESA('abc') FROM DUAL",
     "ORA-01722: invalid number"},
    {"velor_permissao_empresa",
     1,
     {},
     "SELECT VELOR.PERMISSAO_EMPRESA(1e300) FROM DUAL",
     "ORA-01426: numeric overflow"},
    {"velor_so_numero",
     1,
     {},
     "SELECT VELOR.SO_NUMERO('1', '2') FROM DUAL",
     "wrong number of arguments to function velor_so_numero()"},
    {"velor_pkg_erro_mensagem_erro",
     1,
     {"DROP TABLE VELOR.ERRO_TRADUCAO"},
     "select velor.pkg_erro.mensagem_erro('x') from dual",
     "no such table"},
    {"velor_fis_pkg_inconsistencia_contabil_grava_inconsistencia",
     0,
     {"DROP TABLE VELOR_FIS.INCONSISTENCIA_PENDENTE"},
     "BEGIN VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;",
     "no such table"},
    {"velor_fis_pkg_inconsistencia_contabil_zera_inconsistencia",
     0,
     {"DROP TABLE VELOR_FIS.INCONSISTENCIA_PENDENTE"},
     "BEGIN VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;",
     "no such table"},
    {"velor_sysdate",
     0,
     {"UPDATE main.ENGINE_SETTING SET VALUE = 'soon' WHERE NAME = 'CLOCK_OFFSET_SECONDS'"},
     "SELECT SYSDATE FROM DUAL",
     "The server clock's offset CLOCK_OFFSET_SECONDS is not a number of seconds: 'soon'"},
};

// Trace callback for SQLITE_TRACE_STMT: the context is the vector to fill, and the last argument
// is the statement's text.
int collectStatement(unsigned, void* log, void*, void* text) {
  static_cast<std::vector<std::string>*>(log)->push_back(static_cast<const char*>(text));
  return 0;
}

// Each test gets a freshly configured database holding VELOR.T with one timestamp row, which the
// date-formatting rows read.
class FailingSqlFunction : public testing::TestWithParam<FailingCall> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    // D is a TIMESTAMP, so TO_CHAR, UPPER and LOWER on it turn a date into text the session's way.
    run("CREATE TABLE VELOR.T (D TIMESTAMP)");
    // One row here; the test body adds a second, so the count must reach 2.
    run("INSERT INTO VELOR.T VALUES ('2024-02-13 10:00:00')");
  }
  void run(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.execSql();
  }
  // Opens or executes the text, whichever it is; the failure's first line.
  std::string failureOf(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    try {
      // rfind with position 0 only looks at the start, making this a starts-with test; lower-case
      // select covers the pkg_erro row.
      if (sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0)
        q.open();
      else
        q.execSql();
    } catch (const DatabaseError& e) {
      const std::string msg = e.what();
      // With no newline find returns npos, and substr(0, npos) keeps the whole message.
      return msg.substr(0, msg.find('\n'));
    }
    return "(no failure)";
  }

  // Declared before m_db, so it is built before the database and destroyed after it.
  test::FreshDatabase m_fresh{test::TestEngine::Sqlite};
  Database m_db{"FAILING_FUNCTION_DB"};
};

TEST_P(FailingSqlFunction, FailsTheStatementWithItsMessageAndTheSessionGoesOn) {
  // Setup runs outside failureOf, so a failing setup step throws and fails the test instead of
  // passing as the expected failure.
  for (const char* step : GetParam().setup) run(step);
  const std::string failure = failureOf(GetParam().sql);
  EXPECT_EQ(failure.rfind(GetParam().message, 0), 0u) << failure;

  // The failed statement is over: a write after it commits, and SQLite
  // counts no statement as still running (it traces a statement that runs
  // inside another with "-- " before it).
  atomically(m_db.connection(), [&] { run("INSERT INTO VELOR.T VALUES ('2024-02-14 10:00:00')"); });
  // The native handle is the raw sqlite3 connection under the engine, needed to install a
  // statement trace.
  auto* raw = static_cast<sqlite3*>(m_db.connection().nativeHandle());
  std::vector<std::string> traced;
  // Tracing covers only the count query, so the first traced entry must be its own text, not one
  // prefixed as nested inside a statement left running.
  sqlite3_trace_v2(raw, SQLITE_TRACE_STMT, collectStatement, &traced);
  Query count(m_db);
  count.setSql("SELECT COUNT(*) FROM VELOR.T");
  count.open();
  // Removes the trace before traced goes out of scope, so the callback never writes into a
  // destroyed vector.
  sqlite3_trace_v2(raw, 0, nullptr, nullptr);
  // One row from SetUp plus the one inserted after the failure.
  EXPECT_EQ(count.field(0).asInteger(), 2);
  ASSERT_FALSE(traced.empty());
  EXPECT_EQ(traced.front(), "SELECT COUNT(*) FROM VELOR.T");
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, FailingSqlFunction, testing::ValuesIn(kFailingCalls));

using FunctionSet = std::set<std::pair<std::string, int64_t>>;

// The functions registered on a connection, not built into SQLite.
FunctionSet registeredFunctions(sqlite3* db) {
  FunctionSet out;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, narg FROM pragma_function_list WHERE builtin = 0", -1, &stmt,
                     nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    out.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                sqlite3_column_int64(stmt, 1));
  sqlite3_finalize(stmt);
  return out;
}

// The table above covers every function the engine registers: those of an
// engine connection that a plain SQLite connection, set up alike, lacks.
TEST(SqlFunctions, EveryRegisteredFunctionHasAFailingCall) {
  test::FreshDatabase fresh(test::TestEngine::Sqlite);
  Database db("REGISTERED_FUNCTIONS_DB");
  fresh.configure(db);
  const FunctionSet onEngine =
      registeredFunctions(static_cast<sqlite3*>(db.connection().nativeHandle()));
  sqlite3* plain = nullptr;
  sqlite3_open(":memory:", &plain);
  // Setting case_sensitive_like makes SQLite register its LIKE functions on the connection with
  // builtin = 0, as on an engine connection set up alike, so they drop out of the difference.
  sqlite3_exec(plain, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
  const FunctionSet ofSqlite = registeredFunctions(plain);
  sqlite3_close(plain);

  FunctionSet ours, covered;
  // Only pairs the plain connection lacks count as the engine's own.
  for (const auto& f : onEngine)
    if (!ofSqlite.count(f)) ours.insert(f);
  // Several rows for the same function and arity become one pair, so a function may have more than
  // one failing call.
  for (const auto& c : kFailingCalls) covered.emplace(c.function, c.args);
  // Set equality: a registered pair with no row and a row naming an unregistered pair both fail.
  EXPECT_EQ(ours, covered);
}

}  // namespace
}  // namespace etq
