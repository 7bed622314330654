#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "engine/Block.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"

namespace etq {
namespace {

TEST(ParseBlock, SplitsCallsAndStatementsWrittenWithNothingBetween) {
  const auto st = parseBlock(
      "BEGIN  VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
      "  DELETE VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  ASSERT_EQ(st.size(), 2u);
  EXPECT_TRUE(st[0].isCall);
  EXPECT_EQ(st[0].routine, "VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia");
  EXPECT_EQ(st[0].args, "");
  EXPECT_FALSE(st[1].isCall);
  EXPECT_EQ(st[1].text, "DELETE VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO");

  const auto call = parseBlock("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  ASSERT_EQ(call.size(), 1u);
  EXPECT_EQ(call[0].args, ":empresa");

  const auto quoted = parseBlock("BEGIN UPDATE VELOR.T SET A = 'x;END;'; END;");
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0].text, "UPDATE VELOR.T SET A = 'x;END;'");
}

TEST(ParseBlock, RefusesTextThatIsNotABlock) {
  EXPECT_THROW(parseBlock("SELECT 1 FROM DUAL"), DatabaseError);
  EXPECT_THROW(parseBlock("BEGIN VELOR.SET_NLS_PARAMETERS;"), DatabaseError);
  EXPECT_THROW(parseBlock("BEGIN NULL; END; SELECT 1"), DatabaseError);
}

class BlockRun : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    run("CREATE TABLE VELOR.T (A NUMERIC)");
  }
  void run(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.execSql();
  }
  int64_t count() {
    Query q(m_db);
    q.setSql("SELECT COUNT(*) FROM VELOR.T");
    q.open();
    return q.field(0).asInteger();
  }
  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"BLOCK_TEST_DB"};
};

TEST_P(BlockRun, RunsDmlWithParametersAndOracleDelete) {
  Query q(m_db);
  q.setSql(
      "BEGIN INSERT INTO VELOR.T (A) VALUES (:V); INSERT INTO VELOR.T (A) VALUES (:V + 1); END;");
  q.paramByName("V").setFloat(10);
  q.execSql();
  EXPECT_EQ(count(), 2);
  run("BEGIN DELETE VELOR.T; END;");
  EXPECT_EQ(count(), 0);
}

TEST_P(BlockRun, AFailingStatementUndoesTheWholeBlock) {
  run("INSERT INTO VELOR.T (A) VALUES (1)");
  EXPECT_THROW(
      run("BEGIN INSERT INTO VELOR.T (A) VALUES (2); INSERT INTO VELOR.NOPE VALUES (3); END;"),
      DatabaseError);
  EXPECT_EQ(count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, BlockRun, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
