#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Dialect.h"
#include "engine/postgres/PgDialect.h"
#include "engine/sqlite/SqliteDialect.h"

namespace etq {
namespace {

struct TranslateCase {
  const char* oracle;
  const char* sqlite;
};

void PrintTo(const TranslateCase& c, std::ostream* os) { *os << c.oracle; }

class SqliteTranslate : public testing::TestWithParam<TranslateCase> {};

TEST_P(SqliteTranslate, RewritesOnlyTheEngineSpecificForms) {
  SqliteDialect d;
  EXPECT_EQ(d.translate(GetParam().oracle), GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteTranslate,
    testing::Values(
        TranslateCase{"select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual",
                      "select velor_pkg_velor_get_empresa() EMPRESA from dual"},
        TranslateCase{"select velor.pkg_erro.mensagem_erro(:1) mensagem from dual",
                      "select velor_pkg_erro_mensagem_erro(:1) mensagem from dual"},
        TranslateCase{"SELECT SYSDATE \"Data\" FROM DUAL",
                      "SELECT velor_sysdate() \"Data\" FROM DUAL"},
        TranslateCase{"WHERE VELOR.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
                      "WHERE velor_permissao_empresa(EMPRESA.CODIGO_EMPRESA) = 1"},
        TranslateCase{"delete velor.velor_session where name like '*BDE*%'",
                      "delete FROM velor.velor_session where name like '*BDE*%'"},
        TranslateCase{"DELETE FROM VELOR_FIS.X", "DELETE FROM VELOR_FIS.X"},
        // Tables, strings, quoted names and comments stay as they are.
        TranslateCase{
            "select * from VELOR_FIS.EMPRESA E where E.X = 'VELOR.SO_NUMERO' /* SYSDATE */",
            "select * from VELOR_FIS.EMPRESA E where E.X = 'VELOR.SO_NUMERO' /* SYSDATE */"},
        TranslateCase{"insert into VELOR.T(a, b) values (1, 2)",
                      "insert into VELOR.T(a, b) values (1, 2)"},
        TranslateCase{"select \"SYSDATE\" from t", "select \"SYSDATE\" from t"},
        TranslateCase{"WHERE \"Romaneio\" = ''", "WHERE \"Romaneio\" = NULL"},
        TranslateCase{"WHERE A = 'it''s' AND B = ' '", "WHERE A = 'it''s' AND B = ' '"},
        // A rewritten token never runs into its neighbours.
        TranslateCase{"SELECT''FROM DUAL", "SELECT NULL FROM DUAL"},
        TranslateCase{"WHERE A=''AND B=''", "WHERE A=NULL AND B=NULL"},
        TranslateCase{"SELECT X'' Y", "SELECT X NULL Y"},
        TranslateCase{"SELECT ('')||''||1", "SELECT (NULL)||NULL||1"}));

// PostgreSQL reads an upper-case quoted name without its quotes, which
// must not join it to the words around it.
TEST(PgDialect, AnUnquotedNameStaysAWordOfItsOwn) {
  PgDialect d;
  EXPECT_EQ(d.translate("SELECT\"ID\"FROM T"), "SELECT ID FROM T");
  EXPECT_EQ(d.translate("DELETE\"T\""), "DELETE FROM T");
  EXPECT_EQ(d.translate("SELECT \"A\",\"B\" FROM T"), "SELECT A,B FROM T");
  EXPECT_EQ(d.translate("SELECT :\"X\""), "SELECT : X");
}

// The password never becomes SQL text: a role statement is no text to
// translate (it runs as a call with the password bound).
TEST(SqliteDialect, ARoleStatementIsNeverTranslatedIntoText) {
  SqliteDialect d;
  EXPECT_THROW(d.translate("SET ROLE VELOR_USER IDENTIFIED BY ABC123"), DatabaseError);
}

TEST(SqliteDialect, ProceduresAreCalledBySelect) {
  SqliteDialect d;
  EXPECT_EQ(d.procedureCall("VELOR.PKG_VELOR.SET_EMPRESA", ":empresa"),
            "SELECT velor_pkg_velor_set_empresa(:empresa)");
  EXPECT_EQ(d.procedureCall("velor_fis.pkg_inconsistencia_contabil.zera_inconsistencia", ""),
            "SELECT velor_fis_pkg_inconsistencia_contabil_zera_inconsistencia()");
}

TEST(SqliteDialect, LiteralsAreQuotedSafely) {
  SqliteDialect d;
  EXPECT_EQ(d.dateLiteral(toDayCount({2024, 2, 13, 0, 0, 0})), "'2024-02-13 00:00:00'");
  EXPECT_EQ(Dialect::stringLiteral("a'; DROP TABLE x; --"), "'a''; DROP TABLE x; --'");
  EXPECT_EQ(Dialect::quotedName("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(d.derivedTableAlias("X"), "");
  EXPECT_EQ(d.placeholder(3), "?3");
}

}  // namespace
}  // namespace etq
