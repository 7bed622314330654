/*
 * Tests the export of box records to fixed-width text files, once per database engine through the
 * parameterized ExportFile fixture. SetUp fills the shared demo database. Each test exports a
 * manifest or an invoice with runExport in one of three layouts, reads the file back, and checks
 * record lengths and character ranges given as 1-based inclusive positions through test::at.
 * Further tests cover suggested file names, countRecords, progress callbacks, and whether a reused
 * filtered query lists what a query with every parameter set directly lists. The last two check
 * the embedded engine's query plan and that both engines write identical bytes.
 */
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "Engines.h"
#include "ExportTestUtil.h"
#include "TempDir.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export/Exporter.h"

namespace etq {
namespace {

using test::at;

// Exports documents of the shared demo database (1200 boxes) and reads the
// files back byte by byte.
class ExportFile : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override { test::configureSharedDemo(m_db, GetParam()); }

  // Always writes to out.txt in the temp dir, so each call overwrites the previous one. The
  // records read back must number exactly what runExport reported. When complete is given, it
  // receives test::records' verdict on whether the last record is terminated.
  std::vector<std::string> exportRecords(BoxSelection selection, LayoutId layout,
                                         bool* complete = nullptr) {
    ExportJob job;
    job.selection = selection;
    job.layout = layout;
    job.path = m_dir / "out.txt";
    const ExportOutcome outcome = runExport(m_db, job);
    auto recs = test::records(test::readAll(job.path), complete);
    EXPECT_EQ(static_cast<int64_t>(recs.size()), outcome.records);
    return recs;
  }
  // Builds a Romaneio-kind selection. Company defaults to 1; company 0 lifts the company filter,
  // as InvoiceBranchAndCompanyZero shows.
  static BoxSelection manifest(double number, double company = 1) {
    BoxSelection s;
    s.kind = BoxSelection::Kind::Romaneio;
    s.romaneio = number;
    s.company = company;
    return s;
  }
  // Builds a Nota-kind selection from the invoice's sequential key, not its printed number: key 3
  // is invoice 1002.
  static BoxSelection invoice(double key, double company = 1) {
    BoxSelection s;
    s.kind = BoxSelection::Kind::Nota;
    s.notaKey = key;
    s.company = company;
    return s;
  }

  test::TempDir m_dir;
  Database m_db{"EXPORT_FILE_TEST"};
};

// Manifest 1234 lists, in order: the nine special boxes of invoice 123456,
// then the two boxes of its second order once for each of that order's two
// invoices (1001 and 1002).
enum Row {
  // Each enumerator is the 0-based index of its record in manifest 1234's export; messages print
  // row + 1. The count is 9 special boxes plus 2 boxes × 2 invoices = 13.
  kFat53,
  kZero,
  kHeavy,
  kLongNumber,
  kNoLocation,
  kNoEan,
  kNoLotWeight,
  kAccented,
  kLocationWithoutCompany,
  kFirstOf1001,
  kSecondOf1001,
  kFirstOf1002,
  kSecondOf1002
};

TEST_P(ExportFile, TessaronRecordLengthsFollowTraceabilityAndNulls) {
  bool complete = false;
  const auto r = exportRecords(manifest(1234), LayoutId::Tessaron, &complete);
  ASSERT_EQ(r.size(), 13u);
  EXPECT_TRUE(complete);  // CR LF after the last record too
  // Lengths follow from what each box lacks. kNoLocation is 376 - 60 = 316 because it has no
  // company name (positions 261-320). kLongNumber is 376 - 8 + 1 = 369: no production date, plus
  // one for its 26-character box number in a 25-character field. kNoLotWeight is 369 because its
  // 207… block is 33 characters, not 40.
  const size_t expected[] = {447, 376, 391, 369, 316, 376, 369, 447, 316, 376, 376, 376, 376};
  for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), expected[i]) << "row " << i + 1;
}

TEST_P(ExportFile, TessaronFieldsOfTheSpecialBoxes) {
  const auto r = exportRecords(manifest(1234), LayoutId::Tessaron);
  ASSERT_EQ(r.size(), 13u);
  struct Case {
    Row row;
    size_t from, to;
    std::string expected;
  };
  // Positions are inclusive, so 7-15 is nine characters. Split literals show sub-fields. kHeavy's
  // 207-246 is 8+3+13+7+1+6+2 = 40, while kNoLotWeight's 207-239 is 8+3+13+1+6+2 = 33, because its
  // 7-character piece is absent.
  const Case cases[] = {
      {kFat53, 1, 3, "100"},
      {kFat53, 4, 6, "001"},
      {kFat53, 7, 15, "000123456"},
      {kFat53, 16, 24, "001000001"},
      {kFat53, 37, 48, "       10050"},
      {kFat53, 53, 68, "1302202413022025"},
      {kFat53, 85, 90, "053500"},
      {kFat53, 91, 102, "000150000850"},
      {kFat53, 132, 140, "*        "},
      {kFat53, 150, 155, "054500"},
      {kFat53, 156, 170, "TMV070509      "},
      {kFat53, 175, 180, "002000"},
      {kFat53, 182, 206, "3100000001               "},
      {kFat53, 207, 246, "3100000000178900100000110053500324021300"},
      {kFat53, 247, 260, "00003100000001"},
      {kFat53, 321, 328, "13022024"},
      {kFat53, 329, 332, "1234"},
      {kFat53, 377, 381, "D0002"},
      {kFat53, 382, 389, "12022024"},
      {kFat53, 434, 447, "12345678000190"},
      {kZero, 85, 90, "000000"},
      {kZero, 150, 155, "001000"},
      {kZero, 333, 376,
       "00000000000000000003"
       "000025"
       "000000"
       "0012,5"
       "000002"},
      {kHeavy, 85, 90, "123456"},
      {kHeavy, 150, 155, "123556"},
      {kHeavy, 207, 246,
       "31000000"
       "001"
       "7890010000121"
       "1234567"
       "3"
       "240213"
       "00"},
      {kHeavy, 333, 376, "00000000000000000000000000000000000000000000"},
      // No production date: eight characters fewer from position 53 on; the
      // 26 characters of the box number are written whole.
      {kLongNumber, 53, 60, "13022025"},
      {kLongNumber, 174, 207,
       "ABCDEFGHIJ1234567890123456"
       "ABCDEFGH"},
      // No company name: 60 characters fewer.
      {kNoLocation, 261, 272, "130220240077"},
      {kNoEan, 207, 246, "3100000001220100520000060018250324021300"},
      {kNoEan, 329, 332, "0000"},
      {kNoLotWeight, 85, 90, "000000"},
      {kNoLotWeight, 207, 239,
       "31000000"
       "001"
       "7890010000143"
       "3"
       "240213"
       "00"},
      {kFirstOf1001, 7, 24, "000001001010000010"},
      {kFirstOf1002, 4, 24, "001000001002012000012"},
  };
  // Row values index r directly; the size assertion above guarantees every index exists.
  for (const auto& c : cases)
    EXPECT_EQ(at(r[c.row], c.from, c.to), c.expected)
        << "row " << c.row + 1 << " positions " << c.from << "-" << c.to;
}

TEST_P(ExportFile, AccentedCompanyNameTakesOneBytePerCharacter) {
  const auto r = exportRecords(manifest(1234), LayoutId::Tessaron);
  // The 25-character name takes 25 bytes, one per accented letter, plus 35 spaces: 60 bytes fill
  // positions 261-320 exactly.
  const std::string expected =
      "Frigor\xED"
      "fico S\xE3o Jo\xE3o Ltda" +
      std::string(35, ' ');
  EXPECT_EQ(at(r[kAccented], 261, 320), expected);
}

TEST_P(ExportFile, Layout203CutsTheInvoiceNumberAndTheBlanks) {
  const auto r = exportRecords(manifest(1234), LayoutId::Posicoes203);
  ASSERT_EQ(r.size(), 13u);
  // The invoice number shrinks from nine characters to six ("000123" at 7-12), so the marker moves
  // from 132 to 128 and the box number to 178-202.
  EXPECT_EQ(r[kFat53].size(), 202u);
  EXPECT_EQ(at(r[kFat53], 7, 12), "000123");
  EXPECT_EQ(at(r[kFat53], 128, 128), "*");
  EXPECT_EQ(at(r[kFat53], 101, 127), std::string(27, ' '));
  EXPECT_EQ(at(r[kFat53], 178, 202), "3100000001               ");
  // Same derivation as Tessaron: eight characters lost for the missing production date, one gained
  // for the 26-character box number.
  EXPECT_EQ(r[kLongNumber].size(), 202u - 8 + 1);
}

TEST_P(ExportFile, Layout127UsesTheBoxesOwnWeight) {
  const auto r = exportRecords(manifest(1234), LayoutId::Posicoes127);
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(r[kFat53],
            "003100000001"
            "0010050"
            "00"
            "053.500"
            "002"
            "054.500"
            "13/02/2024 15:05:09"
            "13/02/2024 15:05:09"
            "13/02/2025 14:15:00"
            "11.222.333/0001-81"
            "00000000000000");
  // Positions 22-38 hold two fields: the box's 7-character weight, then 3 + 7 more.
  EXPECT_EQ(at(r[kZero], 22, 38), "000.000002001.000");
  // No print date: both dates derived from it are missing.
  EXPECT_EQ(r[kNoLocation].size(), 127u - 38);
  EXPECT_EQ(at(r[kNoLocation], 20, 21), "02");
  // The lot has no weight but the box has one: this layout does not care.
  EXPECT_EQ(at(r[kNoLotWeight], 22, 28), "020.500");
}

TEST_P(ExportFile, RowNumbersPastNineHundredNinetyNineKeepThreeDigits) {
  const auto r = exportRecords(manifest(demo::kBulkManifest), LayoutId::Tessaron);
  ASSERT_GE(r.size(), 1000u);
  // Positions 16-24 are the row number cut to its first three digits, then padded to six. Row 999
  // gives "999"+"000999"; row 1000 gives "100"+"001000"; row 1001 gives "100"+"001001".
  EXPECT_EQ(at(r[998], 16, 24), "999000999");
  EXPECT_EQ(at(r[999], 16, 24), "100001000");
  EXPECT_EQ(at(r[1000], 16, 24), "100001001");
}

TEST_P(ExportFile, InvoiceBranchAndCompanyZero) {
  // Invoice 1002 (key 3) has no series and lists its order's two boxes.
  const auto r = exportRecords(invoice(3), LayoutId::Tessaron);
  ASSERT_EQ(r.size(), 2u);
  // Compare kFirstOf1002 in the manifest ("…002012000012"): the same box is row 12 there but row 1
  // here, since row numbers restart per export.
  EXPECT_EQ(at(r[0], 4, 24), "001000001002001000001");
  // Company 0 lifts the company filter; another company's code finds none.
  EXPECT_EQ(exportRecords(manifest(2001, 0), LayoutId::Tessaron).size(), 2u);
  // With company 1, manifest 2001 matches nothing. No records means runExport creates no file at
  // all.
  ExportJob job;
  job.selection = manifest(2001, 1);
  job.path = m_dir / "none.txt";
  EXPECT_EQ(runExport(m_db, job).records, 0);
  EXPECT_FALSE(std::filesystem::exists(job.path));
}

TEST_P(ExportFile, SuggestedNamesComeFromTheOrdersManifest) {
  ExportJob job;
  job.directory = m_dir.str();
  job.selection = manifest(1234);
  // With only a directory set, the name is ROS-<company>-<six-digit manifest>.
  EXPECT_EQ(runExport(m_db, job).path, m_dir / "ROS-1-001234.TXT");
  job.selection = invoice(9);  // invoice 4001: its order has no manifest
  EXPECT_EQ(runExport(m_db, job).path, m_dir / "ROS-1-000000.TXT");
  job.selection = manifest(1234567);
  job.layout = LayoutId::Posicoes127;
  // A manifest longer than six digits keeps its first six: 1234567 gives 123456.
  EXPECT_EQ(runExport(m_db, job).path, m_dir / "ROS-1-123456.TXT");
  // Later exports with other names leave the earlier file in place.
  EXPECT_TRUE(std::filesystem::exists(m_dir / "ROS-1-000000.TXT"));
}

TEST_P(ExportFile, CountMatchesWhatIsWritten) {
  // countRecords gives the same count runExport writes, for either layout and for another
  // manifest.
  EXPECT_EQ(countRecords(m_db, manifest(1234), LayoutId::Tessaron), 13);
  EXPECT_EQ(countRecords(m_db, manifest(1234), LayoutId::Posicoes127), 13);
  EXPECT_EQ(countRecords(m_db, manifest(1235), LayoutId::Tessaron), 2);
}

TEST_P(ExportFile, ProgressIsReportedPerRecord) {
  ExportJob job;
  job.selection = manifest(1234);
  job.path = m_dir / "progress.txt";
  std::vector<int64_t> seen;
  // The callback receives a running count after each record: 1 through 13.
  runExport(m_db, job, [&](int64_t n) { seen.push_back(n); });
  ASSERT_EQ(seen.size(), 13u);
  EXPECT_EQ(seen.front(), 1);
  EXPECT_EQ(seen.back(), 13);
}

// The boxes a statement lists: (invoice key, box key) in order.
std::vector<std::pair<int64_t, int64_t>> listedBoxes(Query& q) {
  std::vector<std::pair<int64_t, int64_t>> boxes;
  // The query is closed afterwards so the caller can reopen it with other parameters.
  for (q.open(); !q.eof(); q.next())
    boxes.emplace_back(q.fieldByName("NS_SEQUENCIAL_NOTA_SAIDA").asInteger(),
                       q.fieldByName("LE_ID_LOTE_ENTRADA").asInteger());
  q.close();
  return boxes;
}

TEST_P(ExportFile, KeyFiltersKeepTheirMeaningWhateverTheKeys) {
  // One query through a series of searches, as the window's list does:
  // each lists what the statement with every filter open to 0 lists. Keys
  // and companies given and 0 (all), in turn.
  const BoxSelection searches[] = {
      manifest(1234), manifest(0),       manifest(1234, 0), invoice(3),
      invoice(0, 0),  manifest(2001, 1), invoice(9, 0),     manifest(1234),
  };
  // Covers both statements: the 127 layout's statement and the box list used by the other layouts.
  for (bool for127 : {false, true}) {
    Query fitted(m_db);
    for127 ? setBox127Sql(fitted.sql()) : setBoxListSql(fitted.sql());
    for (const BoxSelection& s : searches) {
      // applySelection runs on the same Query for every search. A filter left by an earlier search
      // must not narrow a later one, which is why manifest(1234) comes back at the end.
      applySelection(fitted, s);
      Query open(m_db);
      for127 ? setBox127Sql(open.sql()) : setBoxListSql(open.sql());
      open.paramByName("TIPO").setText(s.kind == BoxSelection::Kind::Romaneio ? "R" : "N");
      open.paramByName("CODIGO_EMPRESA").setFloat(s.company);
      open.paramByName("SEQUENCIAL_ROMANEIO").setFloat(s.romaneio);
      open.paramByName("SEQUENCIAL_NOTA_SAIDA").setFloat(s.notaKey);
      const auto expected = listedBoxes(open);
      EXPECT_EQ(listedBoxes(fitted), expected)
          << (for127 ? "127 statement, " : "box list, ")
          << (s.kind == BoxSelection::Kind::Romaneio ? "manifest " : "invoice ")
          << (s.romaneio + s.notaKey) << " company " << s.company;
    }
  }
}

TEST_P(ExportFile, TheBenchmarksDemoShapes) {
  // The widest records on every box of one invoice, and a database of
  // manifests of a few boxes each.
  const int64_t bulk = 60 - demo::minimumDemoBoxes();
  for (auto shape : {demo::BulkShape::Widest, demo::BulkShape::SmallManifests}) {
    test::FreshDatabase fresh(GetParam());
    Database db("DEMO_SHAPE");
    fresh.configure(db);
    demo::DemoOptions options;
    options.boxes = 60;
    options.bulk = shape;
    demo::fillDemoDatabase(db, options);
    ExportJob job;
    job.path = m_dir / "shape.txt";
    if (shape == demo::BulkShape::Widest) {
      // Looks up the sequential key of printed invoice 200000, since invoice() takes the key.
      Query key(db);
      key.setSql(
          "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELOR_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 200000");
      key.open();
      job.selection = invoice(key.field(0).asFloat());
      ASSERT_EQ(runExport(db, job).records, bulk);
      for (const auto& r : test::records(test::readAll(job.path))) {
        ASSERT_EQ(r.size(), 447u);
        EXPECT_NE(at(r, 333, 352), std::string(20, '0'));    // a pallet
        EXPECT_EQ(at(r, 261, 280), "FRIGORIFICO BOM BOI ");  // a stock location
        // Positions 218-220 are the first three EAN digits inside the 207-246 block.
        EXPECT_EQ(at(r, 207 + 11, 207 + 13), "789");         // a "789" EAN
      }
    } else {
      job.selection = manifest(demo::kFirstSmallManifest);
      EXPECT_EQ(runExport(db, job).records, demo::kSmallManifestBoxes);
      Query manifests(db);
      manifests.setSql("SELECT COUNT(*) FROM VELOR_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO >= " +
                       std::to_string(demo::kFirstSmallManifest));
      manifests.open();
      EXPECT_EQ(manifests.field(0).asInteger(),
                (bulk + demo::kSmallManifestBoxes - 1) / demo::kSmallManifestBoxes);
    }
  }
}

// One suite instance per engine that test::testEngines() reports available.
INSTANTIATE_TEST_SUITE_P(Engines, ExportFile, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// What the embedded engine's planner does with the export's statement.
std::string queryPlan(Database& db, const BoxSelection& selection) {
  Query q(db);
  setBoxListSql(q.sql());
  applySelection(q, selection);
  // The plan rows come back with a detail column, one line each, joined with newlines.
  q.sql().insert(0, "EXPLAIN QUERY PLAN");
  std::string plan;
  for (q.open(); !q.eof(); q.next()) plan += q.fieldByName("detail").asText() + "\n";
  return plan;
}

// Runs on the SQLite engine only, since EXPLAIN QUERY PLAN and its detail text are SQLite's.
TEST(ExportPlan, AGivenDocumentIsFoundThroughItsKeysIndex) {
  // Not a scan of every invoice: the cost of one export must not grow
  // with the database.
  Database db("EXPORT_PLAN");
  test::configureSharedDemo(db, test::TestEngine::Sqlite);
  BoxSelection byManifest;
  byManifest.romaneio = 1234;
  byManifest.company = 1;
  EXPECT_NE(queryPlan(db, byManifest).find("PEDIDO_ROMANEIO (SEQUENCIAL_ROMANEIO=?)"),
            std::string::npos)
      << queryPlan(db, byManifest);
  BoxSelection byInvoice;
  byInvoice.kind = BoxSelection::Kind::Nota;
  byInvoice.notaKey = 3;
  EXPECT_NE(queryPlan(db, byInvoice).find("(SEQUENCIAL_NOTA_SAIDA=?)"), std::string::npos)
      << queryPlan(db, byInvoice);
}

// Every document of the demo, in every layout: the same bytes from the
// embedded database and from the server.
TEST(ExportEngines, EveryDocumentIsByteIdenticalOnBothEngines) {
  // The comparison needs both engines; with one, the test is skipped.
  if (test::testEngines().size() < 2) GTEST_SKIP() << "no PostgreSQL test cluster";
  Database embedded("BYTES_SQLITE"), server("BYTES_PG");
  test::configureSharedDemo(embedded, test::TestEngine::Sqlite);
  test::configureSharedDemo(server, test::TestEngine::Postgres);
  test::TempDir dir;

  std::vector<BoxSelection> documents;
  // Every document is listed from the embedded copy. Both databases are filled by the same
  // configureSharedDemo.
  Query manifests(embedded);
  manifests.setSql("SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA FROM VELOR_VEN.ROMANEIO");
  for (manifests.open(); !manifests.eof(); manifests.next()) {
    BoxSelection s;
    s.romaneio = manifests.field(0).asFloat();
    s.company = manifests.field(1).asFloat();
    documents.push_back(s);
  }
  Query invoices(embedded);
  invoices.setSql("SELECT SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA FROM VELOR_MAT.NOTA_SAIDA");
  for (invoices.open(); !invoices.eof(); invoices.next()) {
    BoxSelection s;
    s.kind = BoxSelection::Kind::Nota;
    s.notaKey = invoices.field(0).asFloat();
    s.company = invoices.field(1).asFloat();
    documents.push_back(s);
  }
  // Guards against a vacuous pass on an empty or partial demo.
  ASSERT_GT(documents.size(), 15u);
  for (const auto& doc : documents) {
    for (LayoutId layout : {LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127}) {
      ExportJob job;
      job.selection = doc;
      job.layout = layout;
      job.path = dir / "embedded.txt";
      const auto a = runExport(embedded, job);
      job.path = dir / "server.txt";
      const auto b = runExport(server, job);
      // Counts must match before the byte comparison, which would otherwise report a less clear
      // difference.
      ASSERT_EQ(a.records, b.records);
      EXPECT_EQ(test::readAll(dir / "embedded.txt"), test::readAll(dir / "server.txt"))
          << "document " << (doc.kind == BoxSelection::Kind::Romaneio ? doc.romaneio : doc.notaKey)
          << " layout " << etq::layout(layout).key;
    }
  }
}

}  // namespace
}  // namespace etq
