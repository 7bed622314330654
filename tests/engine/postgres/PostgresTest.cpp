/*
 * Checks the PostgreSQL engine against a live test cluster and also without one. Connection errors
 * and libpq refusals must never show a password. Names must fold to upper case, an embedded schema
 * must translate to PostgreSQL, and a killed backend must fail the next query. Dates must read
 * alike under every DateStyle, and role passwords must never reach the server log. Tests on the
 * Postgres fixture skip when testEngines lists fewer than two engines, and the two log tests also
 * need ETQ_PG_DIR. The parameterized PgDateText suite gives parsePgDateTime text in each
 * DateStyle's output and expects either a civil time or a refusal.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "Engines.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "engine/postgres/PgConnection.h"
#include "engine/postgres/PgDateText.h"
#include "engine/postgres/PgDialect.h"

namespace etq {
namespace {

// connectError turns a failed open into its DatabaseError text and returns an empty string when
// the open succeeds, so a test can search the message without its own try block.
class Postgres : public testing::Test {
 protected:
  void SetUp() override {
    // With fewer than two test engines the fixture treats the cluster as absent and skips rather
    // than fails.
    if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  }
  static std::string connectError(const std::string& conninfo, const std::string& user = "",
                                  const std::string& password = "") {
    try {
      openPostgres(conninfo, user, password);
    } catch (const DatabaseError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(Postgres, ConnectionFailuresAreClearAndNeverShowThePassword) {
  // A socket directory that does not exist and port 1 make the connection fail. The message must
  // say it cannot connect and must drop the password given in the conninfo.
  const std::string unreachable = connectError("host=/nonexistent port=1 password=Sekr3t-1");
  EXPECT_NE(unreachable.find("Cannot connect"), std::string::npos) << unreachable;
  EXPECT_EQ(unreachable.find("Sekr3t-1"), std::string::npos) << unreachable;

  // Text that is not valid conninfo fails while it is parsed. Only a non-empty message without the
  // password is required, not any particular wording.
  const std::string bad = connectError("this is not= a conninfo password=Sekr3t-2");
  EXPECT_NE(bad, "");
  EXPECT_EQ(bad.find("Sekr3t-2"), std::string::npos) << bad;

  // A real server refusing an unknown login: the message may name the user but not the password
  // passed separately.
  const std::string login =
      connectError(test::postgresConninfo("postgres"), "no_such_user", "Sekr3t-3");
  EXPECT_NE(login.find("no_such_user"), std::string::npos) << login;
  EXPECT_EQ(login.find("Sekr3t-3"), std::string::npos) << login;
}

// libpq refuses these before it asks any server, quoting the URI or only
// the password: the message stays, the password in no part.
TEST(LibpqRefusals, QuoteNoPassword) {
  // Each case is a URI that libpq rejects while parsing, a phrase its message must keep, and a
  // piece of the password that must not appear.
  const struct {
    const char* uri;
    const char* said;    // what libpq's message says
    const char* secret;  // what must not be shown
  } cases[] = {
      {"postgresql://velor:s3cr3t%00@/erp", "forbidden value %00", "s3cr3t"},
      {"postgresql://velor:s3#cr3t@[::1/erp", "IPv6 host address", "cr3t"},
      {"postgresql://velor:s3 cr3t?x@[::1/erp", "IPv6 host address", "cr3t"},
  };
  for (const auto& c : cases) {
    std::string message;
    try {
      // Only DatabaseUnavailable is caught; if the open succeeded, message stays empty and the
      // first expectation fails.
      openPostgres(c.uri, "", "");
    } catch (const DatabaseUnavailable& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.said), std::string::npos) << c.uri << ": " << message;
    EXPECT_EQ(message.find(c.secret), std::string::npos) << c.uri << ": " << message;
  }
  // Clears the passwords remembered while opening, so they do not shape redaction in later tests.
  forgetSecrets();
}

// A connection's password is a secret wherever a message may echo it,
// whether the module opened the connection or adopted the host's.
TEST_F(Postgres, TheConnectionsPasswordIsMaskedWhereverItAppears) {
  const std::string conninfo = test::postgresConninfo("postgres");
  {
    // While own is alive, its password is masked in any text passed to redactSecrets, not just in
    // its own errors.
    auto own = openPostgres(conninfo + " password=Own-S3cret", "", "");
    EXPECT_EQ(redactSecrets("erro:Own-S3cret!"), "erro:***!");
  }
  // The host made this connection itself; the test owns it and finishes it only after the adopting
  // wrapper is out of scope.
  PGconn* host = PQconnectdb((conninfo + " password=Host-S3cret").c_str());
  ASSERT_EQ(PQstatus(host), CONNECTION_OK);
  {
    PgConnection adopted(host);
    // Adopting the handle is enough for its password to be masked too.
    EXPECT_EQ(redactSecrets("falha (Host-S3cret)"), "falha (***)");
  }
  PQfinish(host);
  forgetSecrets();
}

TEST_F(Postgres, ServerNamesFoldToTheModulesUpperCase) {
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  Database db("PG_NAMES");
  fresh.configure(db);
  Query q(db);
  // The unquoted alias folds to CODIGO, while the quoted mixed-case alias keeps its spelling.
  q.setSql("SELECT 1 AS codigo, 2 AS \"Nota Saída\", DUMMY FROM DUAL");
  q.open();
  EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"CODIGO", "Nota Saída", "DUMMY"}));
}

TEST_F(Postgres, UpperCaseQuotedNamesMeanTheFoldedColumn) {
  PgDialect d;
  // Only a quoted name that is already all upper case loses its quotes, since it then means the
  // same column as the bare folded name. Mixed-case names and a name holding an escaped quote stay
  // quoted.
  EXPECT_EQ(d.translate("SELECT \"ATIVO\", \"Nota Saída\", \"Ativo\", \"A\"\"B\" FROM T"),
            "SELECT ATIVO, \"Nota Saída\", \"Ativo\", \"A\"\"B\" FROM T");
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  Database db("PG_QUOTED");
  fresh.configure(db);
  Query q(db);
  // The same rule through the server: quoted "DUMMY" must find the folded column DUMMY.
  q.setSql("SELECT * FROM (SELECT DUMMY FROM DUAL) X WHERE Upper(\"DUMMY\") = 'X'");
  q.open();
  EXPECT_EQ(q.fieldByName("DUMMY").asText(), "X");
}

TEST_F(Postgres, SchemaComesFromTheEmbeddedDefinition) {
  // Input is in the module's own dialect. The expectations map main to public, VARCHAR2 to
  // VARCHAR, NUMBER to NUMERIC and DATE to TIMESTAMP(0). An index loses its schema prefix while
  // its table gains one, and the comment holding a semicolon must not split a statement.
  const std::string schema = postgresSchemaFrom(
      "CREATE TABLE main.DUAL (DUMMY VARCHAR2(1));\n"
      "-- a comment; with a semicolon\n"
      "CREATE TABLE VELOR_PCP.PALLET (ID_PALLET NUMBER PRIMARY KEY, D DATE);\n"
      "CREATE INDEX VELOR_PCP.PALLET_X ON PALLET (D);");
  EXPECT_NE(schema.find("CREATE TABLE public.DUAL (DUMMY VARCHAR(1));"), std::string::npos)
      << schema;
  EXPECT_NE(schema.find("CREATE TABLE VELOR_PCP.PALLET (ID_PALLET NUMERIC PRIMARY KEY, D "
                        "TIMESTAMP(0));"),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find("CREATE INDEX PALLET_X ON VELOR_PCP.PALLET (D);"), std::string::npos)
      << schema;
}

TEST_F(Postgres, ALostConnectionFailsTheQuery) {
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  Database db("PG_LOST");
  fresh.configure(db);
  Query pid(db);
  pid.setSql("SELECT pg_backend_pid()");
  pid.open();
  // The server process id behind db, read before another session kills it.
  const int64_t backend = pid.field(0).asInteger();
  pid.close();

  Database killer("PG_KILLER");
  fresh.configure(killer);
  Query kill(killer);
  // The PID is sent as a float, so the SQL casts it to the integer pg_terminate_backend takes.
  kill.setSql("SELECT pg_terminate_backend(CAST(:PID AS INTEGER))");
  kill.paramByName("PID").setFloat(static_cast<double>(backend));
  kill.open();

  Query after(db);
  after.setSql("SELECT 1 FROM DUAL");
  // db still holds its now-dead connection, and the next statement on it must throw DatabaseError.
  EXPECT_THROW(after.open(), DatabaseError);
}

// A host's session may have any DateStyle: its dates read the same.
TEST_F(Postgres, DatesReadTheSameWhateverTheSessionsDateStyle) {
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  Database db("PG_DATESTYLE");
  fresh.configure(db);
  // Month and day differ, so a reading that swapped them would give 3 April and fail the
  // comparison.
  const double ambiguous = toDayCount({2026, 3, 4, 5, 6, 7});  // 4 March, not 3 April
  const double late = toDayCount({2026, 12, 16, 12, 53, 4});
  // Covers the ISO, SQL, Postgres and German output styles with the day orders that change how
  // each prints.
  for (const char* style : {"ISO, DMY", "ISO, MDY", "SQL, DMY", "SQL, MDY", "SQL, YMD",
                            "Postgres, DMY", "Postgres, MDY", "German, DMY"}) {
    // The style is set on db's own connection before each query. UTC keeps the +00 value printed
    // at 12:53, matching late.
    db.connection().executeScript(std::string("SET TimeZone = 'UTC'; SET DateStyle = '") + style +
                                  "'");
    Query q(db);
    q.setSql(
        "SELECT CAST('2026-03-04 05:06:07' AS TIMESTAMP) T, "
        "CAST('2026-12-16 12:53:04.75+00' AS TIMESTAMP WITH TIME ZONE) TZ, "
        "CAST('2026-03-04' AS DATE) D, SYSDATE S FROM DUAL");
    q.open();
    EXPECT_EQ(q.fieldByName("T"), Value::dateTime(ambiguous)) << style;
    EXPECT_EQ(q.fieldByName("TZ"), Value::dateTime(late)) << style;
    EXPECT_EQ(q.fieldByName("D"), Value::dateTime(toDayCount({2026, 3, 4}))) << style;
    // SYSDATE's exact value varies, so only its type is checked here.
    ASSERT_TRUE(q.fieldByName("S").isDateTime()) << style << ": " << q.fieldByName("S").asText();
  }
}

// The module's own language settings keep dates read as day first, and
// the server clock still comes back as a date.
TEST_F(Postgres, NlsParametersKeepDatesReadable) {
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  Database db("PG_NLS_DATES");
  fresh.configure(db);
  Query nls(db);
  // Runs the module's procedure for the session's language settings before any date is read.
  nls.setSql("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  nls.execSql();
  Query q(db);
  q.setSql("SELECT SYSDATE S, CAST('04/03/2026' AS DATE) D FROM DUAL");
  q.open();
  ASSERT_TRUE(q.fieldByName("S").isDateTime()) << q.fieldByName("S").asText();
  // 5.0 / 86400 is five seconds in day units, so SYSDATE must be the local time and not just any
  // date.
  EXPECT_NEAR(q.fieldByName("S").asDateTime(), localNow(), 5.0 / 86400);
  // Under the day-first setting, '04/03/2026' is 4 March.
  EXPECT_EQ(q.fieldByName("D"), Value::dateTime(toDayCount({2026, 3, 4})));
}

// One parse case: the text as the server prints it, the DateStyle it was printed under, and the
// expected civil time, or nullopt when the text must be refused.
struct DateTextCase {
  const char* text;
  const char* style;
  std::optional<CivilTime> expected;
};

// Lets gtest name a failing case by its style and text.
void PrintTo(const DateTextCase& c, std::ostream* os) { *os << c.style << ": " << c.text; }

class PgDateText : public testing::TestWithParam<DateTextCase> {};

TEST_P(PgDateText, ReadsEveryStyleAndRefusesOtherText) {
  const auto day = parsePgDateTime(GetParam().text, GetParam().style);
  if (!GetParam().expected) {
    // gtest streams the message only on failure, which here means day holds a value, so the
    // dereference is reached only then.
    EXPECT_FALSE(day) << formatIsoDateTime(*day);
    return;
  }
  ASSERT_TRUE(day);
  // Both sides go through formatIsoDateTime, so the comparison is on the printed date and time
  // rather than on raw day counts.
  EXPECT_EQ(formatIsoDateTime(*day), formatIsoDateTime(toDayCount(*GetParam().expected)));
}

// Month 3 and day 4 differ, so any mix-up of DMY and MDY reads as 3 April and fails.
constexpr CivilTime kMarch4{2026, 3, 4, 5, 6, 7};
constexpr CivilTime kMarch4Midnight{2026, 3, 4};

// Accepted cases expect fractional seconds, a numeric offset, or a zone name such as UTC, CET or
// PST to leave the time at 05:06:07. Refused cases are infinity, a BC date, 31 February, hour 25,
// and an unknown separator between date and time.
INSTANTIATE_TEST_SUITE_P(
    Cases, PgDateText,
    testing::Values(DateTextCase{"2026-03-04 05:06:07", "ISO, MDY", kMarch4},
                    DateTextCase{"2026-03-04 05:06:07.123456-03", "ISO, DMY", kMarch4},
                    DateTextCase{"2026-03-04", "ISO, DMY", kMarch4Midnight},
                    DateTextCase{"04/03/2026 05:06:07", "SQL, DMY", kMarch4},
                    DateTextCase{"03/04/2026 05:06:07.5 UTC", "SQL, MDY", kMarch4},
                    DateTextCase{"03/04/2026", "SQL, YMD", kMarch4Midnight},
                    DateTextCase{"04.03.2026 05:06:07 CET", "German, DMY", kMarch4},
                    DateTextCase{"04-03-2026", "Postgres, DMY", kMarch4Midnight},
                    DateTextCase{"03-04-2026", "Postgres, MDY", kMarch4Midnight},
                    DateTextCase{"Wed 04 Mar 05:06:07 2026", "Postgres, DMY", kMarch4},
                    DateTextCase{"Wed Mar 04 05:06:07.25 2026 PST", "Postgres, MDY", kMarch4},
                    DateTextCase{"infinity", "ISO, DMY", std::nullopt},
                    DateTextCase{"2026-03-04 BC", "ISO, DMY", std::nullopt},
                    DateTextCase{"31/02/2026", "SQL, DMY", std::nullopt},
                    DateTextCase{"2026-03-04 25:00:00", "ISO, DMY", std::nullopt},
                    DateTextCase{"2026-03-04X05:06:07", "ISO, DMY", std::nullopt}));

// With every statement logged, the role's password still appears nowhere
// in the server's log: not when it is wrong, not when it is right.
TEST_F(Postgres, TheRolePasswordNeverReachesTheServerLog) {
  // The cluster's log is read from ETQ_PG_DIR/log; without that folder there is nothing to read,
  // so the test skips.
  const char* logDir = std::getenv("ETQ_PG_DIR");
  if (!logDir) GTEST_SKIP() << "the test cluster's folder (ETQ_PG_DIR) is not known";
  // Both passwords end in words only they hold; the wrong one has what
  // SQL text would have to quote.
  const std::string tell = "words " + std::to_string(getpid());
  // tell carries the process id, so text from earlier runs cannot match it. Both passwords end in
  // tell, so finding it anywhere in the log means a password leaked.
  const std::string right = "right " + tell;
  const std::string wrong = "Wr0ng 'x'; " + tell;
  // The second argument is the role password that the SET ROLE statements below are checked
  // against.
  test::FreshDatabase fresh(test::TestEngine::Postgres, right);
  Database db("PG_ROLE_LOG");
  fresh.configure(db);
  // From here on the server logs each statement of this session.
  db.connection().executeScript("SET log_statement = 'all'");
  const std::string marker = "role log check " + std::to_string(getpid());
  // The marker statement proves that logging reaches the file, so an absent tell is not just an
  // absent log.
  db.connection().executeScript("SELECT '" + marker + "'");

  Query q(db);
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY " + wrong);
  try {
    q.execSql();
    ADD_FAILURE() << "a wrong password enabled the role";
  } catch (const DatabaseError& e) {
    // The refusal must carry this error code and must not quote the password back.
    EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find(tell), std::string::npos) << e.what();
  }
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY " + right);
  EXPECT_NO_THROW(q.execSql());

  // The log is read only after both attempts, so it covers the failed check and the successful
  // one.
  std::ifstream file(std::string(logDir) + "/log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_NE(log.find(marker), std::string::npos) << "statements were not logged";
  EXPECT_EQ(log.find(tell), std::string::npos);
}

// Setting up a database sends the server the role password's hash only:
// with every statement logged, the password is nowhere in the log, and the
// server's own check (pgcrypto's crypt()) opens the role with that password
// and with no other. The passwords hold what SQL text would have to quote,
// characters beyond ASCII, and more than bcrypt's 72 bytes.
TEST_F(Postgres, SettingUpSendsTheServerOnlyTheRolePasswordsHash) {
  const char* logDir = std::getenv("ETQ_PG_DIR");
  if (!logDir) GTEST_SKIP() << "the test cluster's folder (ETQ_PG_DIR) is not known";
  const std::string tell = "set-up words " + std::to_string(getpid());
  // Each wrong password is a near miss of its right one: a missing space, a missing apostrophe,
  // stripped accents, or a changed first byte. The last pair is 70 characters plus tell, beyond
  // bcrypt's 72 bytes, and differs at byte 0 so a check that reads only 72 bytes still tells them
  // apart.
  const struct {
    std::string right;
    std::string wrong;
  } cases[] = {
      {"plain " + tell, "plain" + tell},
      {"it's \\ \"q\" $1 " + tell, "its \\ \"q\" $1 " + tell},
      {"Ação ü € " + tell, "Acao u E " + tell},
      {std::string(70, 'a') + tell, "b" + std::string(69, 'a') + tell},
  };
  test::FreshDatabase fresh(test::TestEngine::Postgres);
  const std::string marker = "set-up log check " + std::to_string(getpid());
  for (const auto& c : cases) {
    {
      // The options parameter makes the server log every statement of this connection from its
      // start, set-up included. The block closes the connection before the role is checked.
      auto logged = openPostgres(fresh.location() + " options='-c log_statement=all'", "", "");
      logged->executeScript("SELECT '" + marker + "'");
      // Each case sets the database up again with its own password, so the checks below test the
      // latest one.
      createPostgres(*logged, c.right, true);
    }
    // A plain connection without statement logging checks the role.
    auto conn = openPostgres(fresh.location(), "", "");
    // crypt() must reject the near miss and accept the exact password.
    EXPECT_THROW(conn->enableRole("VELOR_USER", c.wrong), DatabaseError) << c.right;
    EXPECT_NO_THROW(conn->enableRole("VELOR_USER", c.right)) << c.right;
  }
  std::ifstream file(std::string(logDir) + "/log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_NE(log.find(marker), std::string::npos) << "statements were not logged";
  EXPECT_EQ(log.find(tell), std::string::npos);
}

}  // namespace
}  // namespace etq
