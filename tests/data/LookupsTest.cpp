/*
 * Tests the lookup functions against the shared demo database. They reach it through a Database
 * named "Data_Base", which this fixture configures for each engine. A statement observer records
 * every SQL text the lookups run, so tests can check the exact query built and that some lookups
 * run none at all.
 */
#include <gtest/gtest.h>

#include "Engines.h"
#include "base/DateTime.h"
#include "data/Lookups.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

// The lookups run on "Data_Base": here the shared demo database.
class Lookups : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, GetParam());
    m_db.setStatementObserver([this](const std::string& sql) { m_statements.push_back(sql); });
  }
  Database m_db{"Data_Base"};
  std::vector<std::string> m_statements;
};

// Only ASCII letters are upper-cased, so í and ã stay lower case; an unknown code gives an empty
// string.
TEST_P(Lookups, CompanyNameIsUpperCasedInAsciiOnly) {
  EXPECT_EQ(BuscaNomeEmpresa(1), "FRIGORIFICO BOM BOI LTDA");
  EXPECT_EQ(BuscaNomeEmpresa(2), "FRIGORíFICO SãO JOãO LTDA");
  EXPECT_EQ(BuscaNomeEmpresa(4321), "");  // no such company
}

// Code 0 and negative codes give "<Todas>" without querying.
TEST_P(Lookups, AllCompaniesNeedNoStatement) {
  EXPECT_EQ(BuscaNomeEmpresa(0), "<Todas>");
  EXPECT_EQ(BuscaNomeEmpresa(-1), "<Todas>");
  EXPECT_TRUE(m_statements.empty());
}

// The arguments are table, field, key column, extra condition and key. The query is "SELECT field
// FROM table WHERE key = :1", and a non-empty condition is added on a new line as "AND
// (condition)".
TEST_P(Lookups, FieldValueOfTheFirstMatchingRow) {
  // Invoice key 1 is invoice 123456 of customer 1.
  EXPECT_EQ(BuscaValorCampo("VELOR_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "",
                            Value::integer(1))
                .asInteger(),
            123456);
  ASSERT_EQ(m_statements.size(), 1u);
  EXPECT_EQ(m_statements[0],
            "SELECT NOTA_SAIDA FROM VELOR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :1");

  // A number key of 1 finds the same row as the integer key 1 above.
  EXPECT_EQ(BuscaValorCampo("VELOR_FIN.CLIENTE C, VELOR_MAT.NOTA_SAIDA N", "C.NOME_FANTAZIA",
                            "N.SEQUENCIAL_NOTA_SAIDA", "N.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                            Value::number(1))
                .asText(),
            "PAULISTA");
  EXPECT_EQ(m_statements[1],
            "SELECT C.NOME_FANTAZIA FROM VELOR_FIN.CLIENTE C, VELOR_MAT.NOTA_SAIDA N WHERE "
            "N.SEQUENCIAL_NOTA_SAIDA = :1\nAND (N.CODIGO_CLIENTE = C.CODIGO_CLIENTE)");

  // Several rows: the first one's value. Nothing found, or a Null key: Null.
  EXPECT_FALSE(
      BuscaValorCampo("VELOR_MAT.NOTA_SAIDA", "SERIE", "NOTA_SAIDA", "", Value::integer(2001))
          .isNull());
  EXPECT_TRUE(BuscaValorCampo("VELOR_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "",
                              Value::integer(999999))
                  .isNull());
  EXPECT_TRUE(
      BuscaValorCampo("VELOR_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "", Value())
          .isNull());
}

// The fresh session has no company, so the lookup gives 0 until SET_EMPRESA stores 2.
TEST_P(Lookups, CurrentCompanyIsZeroUntilTheSessionHasOne) {
  EXPECT_EQ(EmpresaAtual(), 0);
  Query q(m_db);
  q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  q.paramByName("empresa").setFloat(2);
  q.execSql();
  EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_P(Lookups, ServerClockIsADateTime) {
  // Times are in days, so 5.0 / 86400 of a day allows five seconds between the server clock and
  // the local one.
  EXPECT_NEAR(DataHoraServidor(), localNow(), 5.0 / 86400);
}

INSTANTIATE_TEST_SUITE_P(Engines, Lookups, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
