/*
 * Tests the demo database generator and its description. The shared demo must hold at least one
 * row for each case listed in kPromises, and exactly 1200 boxes. The description's company lines
 * must line up in characters. SQLite must store box numbers and dates as text and keys as
 * integers. The same seed must rebuild the same data, both engines must hold identical data, and a
 * box count below the minimum must be refused.
 */
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "TempDir.h"
#include "base/Utf8.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"

namespace etq {
namespace {

class DemoDatabase : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override { test::configureSharedDemo(m_db, GetParam()); }
  // Runs a single-value query and returns its first column as an integer.
  int64_t count(const std::string& sql) {
    Query q(m_db);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
  }
  Database m_db{"DEMO_TEST_DB"};
};

struct Promise {
  const char* what;
  const char* sql;  // a count that must be at least 1
};

// Each query runs on every test engine, so its SQL must work on both SQLite and PostgreSQL.
const Promise kPromises[] = {
    {"a company named in lower case with accents",
     "SELECT COUNT(*) FROM VELOR_FIS.EMPRESA WHERE RAZAO_SOCIAL <> upper(RAZAO_SOCIAL) "
     "AND RAZAO_SOCIAL LIKE '%í%'"},
    {"a company the user may not work with",
     "SELECT COUNT(*) FROM VELOR_FIS.EMPRESA WHERE VELOR.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 0"},
    {"an invoice without series", "SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA WHERE SERIE IS NULL"},
    {"a cancelled invoice", "SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA WHERE SITUACAO = 'C'"},
    {"an invoice number used by two series",
     "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA, NOTA_SAIDA FROM VELOR_MAT.NOTA_SAIDA "
     "GROUP BY CODIGO_EMPRESA, NOTA_SAIDA HAVING COUNT(DISTINCT SERIE) > 1) G"},
    {"a manifest carried by no invoice",
     "SELECT COUNT(*) FROM VELOR_VEN.ROMANEIO R WHERE NOT EXISTS (SELECT 1 FROM "
     "VELOR_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
     "AND EXISTS (SELECT 1 FROM VELOR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = "
     "R.SEQUENCIAL_ROMANEIO)"},
    {"a manifest whose order has two invoices",
     "SELECT COUNT(*) FROM VELOR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IS NOT NULL AND "
     "(SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = "
     "P.SEQUENCIAL_PEDIDO) = 2"},
    {"an invoice whose order has no manifest",
     "SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA N JOIN VELOR_VEN.PEDIDO P ON "
     "P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO IS NULL"},
    {"a box with a quarter and slaughter data",
     "SELECT COUNT(*) FROM VELOR_PCP.QUARTEIO WHERE ID_REGISTRO_ABATE IS NOT NULL"},
    {"a box with a quarter without slaughter data",
     "SELECT COUNT(*) FROM VELOR_PCP.QUARTEIO WHERE ID_REGISTRO_ABATE IS NULL"},
    {"a box without a quarter",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA LE WHERE NOT EXISTS (SELECT 1 FROM "
     "VELOR_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)"},
    {"a box on a shipping pallet",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE ID_PALLET_EXPEDICAO IS NOT NULL"},
    {"a box on a production pallet only",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE ID_PALLET_EXPEDICAO IS NULL AND "
     "ID_PALLET IS NOT NULL"},
    {"a box on no pallet",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE ID_PALLET_EXPEDICAO IS NULL AND "
     "ID_PALLET IS NULL"},
    {"a product with a 789 EAN",
     "SELECT COUNT(*) FROM VELOR_VEN.PRODUTO_EAN WHERE CODIGO_EAN LIKE '789%'"},
    {"a box whose product has no 789 EAN for its company",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA LE WHERE NOT EXISTS (SELECT 1 FROM "
     "VELOR_VEN.PRODUTO_EAN E WHERE E.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO AND "
     "E.CODIGO_EAN LIKE '789%')"},
    {"a lot weight of 0", "SELECT COUNT(*) FROM VELOR_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 0"},
    {"a lot weight of 53.5 kg",
     "SELECT COUNT(*) FROM VELOR_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 53.5"},
    {"a lot weight of 1000 kg or more",
     "SELECT COUNT(*) FROM VELOR_VEN.ITEM_PEDIDO_LOTE WHERE PESO >= 1000"},
    {"a lot without weight", "SELECT COUNT(*) FROM VELOR_VEN.ITEM_PEDIDO_LOTE WHERE PESO IS NULL"},
    {"a box without production date",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE DATA_PRODUCAO IS NULL"},
    {"a box number of 26 characters",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE length(NUMERO_CAIXA) = 26"},
    {"a box number with leading zeros kept as text",
     "SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA LIKE '00%'"},
    {"error translations", "SELECT COUNT(*) FROM VELOR.ERRO_TRADUCAO"},
    {"pending inconsistencies", "SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE"},
    {"a pending inconsistency over 250 characters",
     "SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE WHERE length(DESCRICAO_ERRO) > 250"},
};

TEST_P(DemoDatabase, HoldsEveryPromisedCase) {
  // EXPECT instead of ASSERT, so every missing case is reported in one run, each under its
  // description.
  for (const auto& p : kPromises) EXPECT_GE(count(p.sql), 1) << p.what;
}

TEST_P(DemoDatabase, HoldsExactlyTheAskedNumberOfBoxes) {
  EXPECT_EQ(count("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA"), 1200);
}

// The description's columns line up in characters, whatever bytes the
// names take: the accented company's numbers stand under the others'.
TEST_P(DemoDatabase, TheDescriptionsColumnsLineUp) {
  const std::string text = demo::describeDatabase(m_db);
  std::vector<size_t> lineEnds;  // in characters, of each company line
  bool accented = false;
  // Company lines start on the line after the one holding "Companies".
  size_t from = text.find("Companies");
  ASSERT_NE(from, std::string::npos);
  from = text.find('\n', from) + 1;
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = text.substr(from, end - from);
    // Company lines are indented by two spaces, and the first line that is not ends the block.
    if (line.rfind("  ", 0) != 0) break;
    accented = accented || !isAscii(line);
    // Counting characters instead of bytes is what makes the accented line match. For example, "í"
    // takes two bytes but counts as one character.
    lineEnds.push_back(utf8Length(line));
  }
  // More than two lines, and at least one with non-ASCII text, so the byte-versus-character
  // difference is really tested.
  ASSERT_GT(lineEnds.size(), 2u);
  EXPECT_TRUE(accented) << text;
  for (size_t length : lineEnds) EXPECT_EQ(length, lineEnds.front()) << text;
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoDatabase, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// SQLite's typeof shows what is stored: the box number as text, which keeps leading zeros, the key
// as an integer and the production date as text.
TEST(EmbeddedDemo, StoresKeysAsNumbersAndCodesAsText) {
  Database db("DEMO_TYPES_DB");
  test::configureSharedDemo(db, test::TestEngine::Sqlite);
  Query q(db);
  q.setSql(
      "SELECT typeof(NUMERO_CAIXA), typeof(ID_LOTE_ENTRADA), typeof(DATA_PRODUCAO) "
      "FROM VELOR_PCP.LOTE_ENTRADA WHERE DATA_PRODUCAO IS NOT NULL LIMIT 1");
  q.open();
  EXPECT_EQ(q.field(0).asText(), "text");
  EXPECT_EQ(q.field(1).asText(), "integer");
  EXPECT_EQ(q.field(2).asText(), "text");
}

// Joins every column of every box as text, with '|' after each field, in ID order so the row order
// cannot change the result.
std::string fingerprint(Database& db) {
  Query q(db);
  q.setUniDirectional(true);
  q.setSql(
      "SELECT NUMERO_CAIXA, PESO, TARA_TOTAL, ID_PALLET, ID_PALLET_EXPEDICAO, DATA_IMPRESSA "
      "FROM VELOR_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA");
  q.open();
  std::string out;
  for (; !q.eof(); q.next())
    for (int i = 0; i < q.fieldCount(); ++i) out += q.field(i).asText() + "|";
  return out;
}

TEST(DemoSeed, SameSeedSameDataOtherSeedOtherData) {
  // Each build fills a new SQLite database with 300 boxes from the given seed.
  auto build = [](uint64_t seed) {
    test::FreshDatabase fresh(test::TestEngine::Sqlite);
    Database db("DEMO_SEED_" + std::to_string(seed));
    fresh.configure(db);
    demo::DemoOptions options;
    options.boxes = 300;
    options.seed = seed;
    demo::fillDemoDatabase(db, options);
    return fingerprint(db);
  };
  const std::string a = build(7);
  EXPECT_EQ(a, build(7));
  EXPECT_NE(a, build(8));
}

TEST(DemoSeed, BothEnginesHoldTheSameData) {
  // Skipped when PostgreSQL is not among the test engines.
  if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  Database embedded("DEMO_SAME_SQLITE"), server("DEMO_SAME_PG");
  test::configureSharedDemo(embedded, test::TestEngine::Sqlite);
  test::configureSharedDemo(server, test::TestEngine::Postgres);
  EXPECT_EQ(fingerprint(embedded), fingerprint(server));
}

TEST(DemoDatabaseSize, RefusesTooFewBoxes) {
  test::TempDir dir;
  createEmbedded(dir.str(), "pw");
  Database db("DEMO_SMALL");
  db.setParams(test::embeddedParams(dir.str()));
  demo::DemoOptions options;
  // One box below the generator's minimum must make filling throw.
  options.boxes = demo::minimumDemoBoxes() - 1;
  EXPECT_THROW(demo::fillDemoDatabase(db, options), std::exception);
}

}  // namespace
}  // namespace etq
