#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "TempDir.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"

namespace etq {
namespace {

class QueryTest : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    exec("CREATE TABLE VELOR.T (ID NUMERIC, NOME VARCHAR(20), D TIMESTAMP)");
    for (int i = 1; i <= 5; ++i)
      exec("INSERT INTO VELOR.T VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) +
           "', '2024-02-1" + std::to_string(i) + " 10:00:00')");
  }
  void exec(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.execSql();
  }

  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"QUERY_TEST_DB"};
};

TEST_P(QueryTest, RepeatedNameHasOneValue) {
  Query q(m_db);
  q.setSql("SELECT COUNT(*) N FROM VELOR.T WHERE ID >= :LIMITE AND ID <= :limite + 1");
  ASSERT_EQ(q.params().size(), 1u);
  q.paramByName("Limite").setFloat(2);
  q.open();
  EXPECT_EQ(q.fieldByName("n").asInteger(), 2);
}

TEST_P(QueryTest, NumberedParametersAreNamesNotPositions) {
  Query q(m_db);
  q.setSql("SELECT :2 || '-' || :1 AS R FROM DUAL");
  q.paramByName("1").setText("one");
  q.paramByName("2").setText("two");
  q.open();
  EXPECT_EQ(q.fieldByName("R").asText(), "two-one");
}

TEST_P(QueryTest, EmptyTextIsBoundAsNull) {
  Query q(m_db);
  q.setSql("SELECT CASE WHEN :V IS NULL THEN 'null' ELSE 'text' END R FROM DUAL");
  q.paramByName("V").setText("");
  q.open();
  EXPECT_EQ(q.fieldByName("R").asText(), "null");
}

// Oracle needs no blank between a keyword and a literal or a quoted name;
// the engine's rewriting of those tokens must not make one word of them.
TEST_P(QueryTest, TextWithoutBlanksAroundRewrittenTokensRuns) {
  Query q(m_db);
  q.setSql("SELECT''AS R,\"ID\"FROM VELOR.T WHERE ID=1");
  q.open();
  EXPECT_TRUE(q.fieldByName("R").isNull());
  EXPECT_EQ(q.fieldByName("ID").asInteger(), 1);
}

TEST_P(QueryTest, DeclaredTypeConvertsTheValue) {
  Query q(m_db);
  q.setSql("SELECT NOME FROM VELOR.T WHERE ID = :ID");
  q.paramByName("ID").set(FieldType::Float, Value::text("3"));
  q.open();
  EXPECT_EQ(q.fieldByName("NOME").asText(), "n3");
}

TEST_P(QueryTest, CursorWalksFirstNextLastAndKeepsTheLastRowAtEof) {
  Query q(m_db);
  q.setSql("SELECT ID, D FROM VELOR.T ORDER BY ID");
  q.open();
  EXPECT_FALSE(q.eof());
  EXPECT_EQ(q.field(0).asInteger(), 1);
  EXPECT_TRUE(q.field(1).isDateTime());
  EXPECT_EQ(formatIsoDateTime(q.field(1).asDateTime()), "2024-02-11 10:00:00");
  q.next();
  q.next();
  EXPECT_EQ(q.recNo(), 3);
  q.last();
  EXPECT_EQ(q.field(0).asInteger(), 5);
  EXPECT_EQ(q.recordCount(), 5);
  q.next();
  EXPECT_TRUE(q.eof());
  EXPECT_EQ(q.field(0).asInteger(), 5);
  q.first();
  EXPECT_EQ(q.field(0).asInteger(), 1);
  EXPECT_FALSE(q.eof());
}

TEST_P(QueryTest, EmptyResultIsEofWithNullFields) {
  Query q(m_db);
  q.setSql("SELECT ID FROM VELOR.T WHERE ID > 99");
  q.open();
  EXPECT_TRUE(q.eof());
  EXPECT_TRUE(q.isEmpty());
  EXPECT_TRUE(q.fieldByName("ID").isNull());
  EXPECT_EQ(q.recordCount(), 0);
}

TEST_P(QueryTest, UnidirectionalStreamsAndRefusesToGoBack) {
  Query q(m_db);
  q.setUniDirectional(true);
  q.setSql("SELECT ID FROM VELOR.T ORDER BY ID");
  q.open();
  int64_t sum = 0;
  for (; !q.eof(); q.next()) sum += q.field(0).asInteger();
  EXPECT_EQ(sum, 15);
  EXPECT_EQ(q.fetchedCount(), 1);  // only the current row is held
  EXPECT_THROW(q.first(), DatabaseError);
  EXPECT_THROW(q.recordCount(), DatabaseError);
}

TEST_P(QueryTest, FieldsAreFoundIgnoringCase) {
  Query q(m_db);
  q.setSql("SELECT NOME AS Nome_Cliente FROM VELOR.T WHERE ID = 1");
  q.open();
  EXPECT_EQ(q.fieldByName("NOME_CLIENTE").asText(), "n1");
  EXPECT_EQ(q.fieldIndex("nome_cliente"), 0);
  EXPECT_THROW(q.fieldByName("OTHER"), DatabaseError);
}

TEST_P(QueryTest, ChangingTheTextClosesAndKeepsValuesOfSurvivingParameters) {
  Query q(m_db);
  q.setSql("SELECT NOME FROM VELOR.T WHERE ID = :ID");
  q.paramByName("ID").setFloat(2);
  q.open();
  q.sql().add("AND NOME = :NOME");
  EXPECT_FALSE(q.active());
  q.paramByName("NOME").setText("n2");
  q.open();
  EXPECT_EQ(q.fieldByName("NOME").asText(), "n2");
}

TEST_P(QueryTest, AfterOpenRunsOnEveryOpen) {
  Query q(m_db);
  int opened = 0;
  q.afterOpen = [&](Query& self) {
    ++opened;
    EXPECT_TRUE(self.active());
  };
  q.setSql("SELECT 1 FROM DUAL");
  q.open();
  q.close();
  q.open();
  EXPECT_EQ(opened, 2);
}

// The whole statement, not only its first line: a first line such as
// "SELECT /*PRG# 0000*/" says nothing of what failed.
TEST_P(QueryTest, FailureCarriesEngineMessageAndWholeStatementButNoPassword) {
  Query q(m_db);
  q.sql().add("");
  q.sql().add("SELECT /*PRG# 0000*/");
  q.sql().add("NO_SUCH_COLUMN");
  q.sql().add("FROM VELOR.T");
  q.sql().add("");
  try {
    q.open();
    FAIL() << "expected a failure";
  } catch (const DatabaseError& e) {
    const std::string msg = e.what();
    std::string lower = msg;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("no_such_column"), std::string::npos) << msg;
    const std::string quoted = "\nStatement: SELECT /*PRG# 0000*/\nNO_SUCH_COLUMN\nFROM VELOR.T";
    ASSERT_GE(msg.size(), quoted.size()) << msg;
    EXPECT_EQ(msg.substr(msg.size() - quoted.size()), quoted) << msg;
  }

  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY WrongSecret42");
  try {
    q.execSql();
    FAIL() << "expected a failure";
  } catch (const DatabaseError& e) {
    const std::string msg = e.what();
    EXPECT_EQ(msg.find("WrongSecret42"), std::string::npos) << msg;
    EXPECT_NE(msg.find("ORA-01979"), std::string::npos) << msg;
  }
}

// A statement of a bulk writer can be megabytes: the message quotes its
// start, cut between characters, after masking, so no part of a secret at
// the cut is left.
TEST_P(QueryTest, AVeryLongFailingStatementIsQuotedCut) {
  const std::string secret = "S3cr3tVal42";
  registerSecret(secret);
  std::string sql = "SELECT NO_SUCH_COLUMN FROM VELOR.T WHERE NOME = '";
  if (sql.size() % 2 == 0) sql += ' ';
  while (sql.size() < 15995) sql += "\xC3\xA9";  // é
  sql += secret + "x";                           // masked: "***x" ends at byte 15999
  for (int i = 0; i < 3000; ++i) sql += "\xC3\xA9";
  sql += "'";
  Query q(m_db);
  q.setSql(sql);
  std::string msg;
  try {
    q.open();
  } catch (const DatabaseError& e) {
    msg = e.what();
  }
  forgetSecrets();
  ASSERT_FALSE(msg.empty());
  EXPECT_LT(msg.size(), 17000u);
  EXPECT_EQ(msg.find("S3cr3t"), std::string::npos);
  const std::string tail = "\n[... ";
  const size_t at = msg.rfind(tail);
  ASSERT_NE(at, std::string::npos) << msg.substr(msg.size() - 200);
  EXPECT_EQ(msg.substr(msg.size() - 17), " more characters]");
  // The cut would fall inside the é after the masked "***x": it is left out
  // whole.
  EXPECT_EQ(msg[at - 1], 'x');
}

TEST_P(QueryTest, LikeIsCaseSensitiveAsOnTheServer) {
  exec("INSERT INTO VELOR.VELOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*x', '1', 1)");
  Query q(m_db);
  q.setSql("SELECT COUNT(*) FROM velor.velor_session WHERE name LIKE '*BDE*%'");
  q.open();
  EXPECT_EQ(q.field(0).asInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryTest, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
