/*
 * Runs the preview over a report built from a real query, once per test engine. Four hundred rows
 * are inserted in one transaction and read back one way, ordered by key. The tests check three
 * things: the first page shows while generation goes on, a throw during a later slice reaches the
 * exception handler once, and a field the query lacks does the same at opening.
 */
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "Engines.h"
#include "InconsistencyReport.h"
#include "ModalDriver.h"
#include "PreviewFixture.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Driver.h"
#include "engine/Query.h"
#include "forms/NumEdit.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

using test::TestEngine;

// The preview over a report of a real query: the first page shows while
// the rest is generated from the event loop.
class PreviewFromQuery : public testing::TestWithParam<TestEngine> {
 protected:
  // m_fresh is declared before m_db, so it exists when configure runs; the constructor body runs
  // before SetUp inserts rows.
  PreviewFromQuery() : m_fresh(GetParam()) { m_fresh.configure(m_db); }

  void SetUp() override {
    Query insert(m_db);
    insert.setSql(
        "INSERT INTO VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO "
        "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "VALUES (1, :DATA, :CHAVE, 'NFE', 'DOC', :DESCRICAO)");
    atomically(m_db.connection(), [&] {
      for (int row = 1; row <= kRows; ++row) {
        // DATA grows with the row: the base day count plus the row number, so no two rows share a
        // date.
        insert.paramByName("DATA").setDateTime(toDayCount(CivilTime{2024, 1, 1}) + row);
        insert.paramByName("CHAVE").setFloat(row);
        insert.paramByName("DESCRICAO").setText("Inconsistência " + std::to_string(row));
        insert.execSql();
      }
    });
    m_rows.setSql("select * from velor_fis.inconsistencia_contabilizacao order by chave");
    // With a one-way query, eof() tells the pageChanged handler whether rows were still unread
    // when the first page appeared.
    m_rows.setUniDirectional(true);
  }

  static constexpr int kRows = 400;
  test::FreshDatabase m_fresh;
  Database m_db{"PREVIEW_QUERY_DB"};
  Query m_rows{m_db};
  std::unique_ptr<TF_Preview> m_preview = std::make_unique<TF_Preview>();
};

TEST_P(PreviewFromQuery, ShowsTheFirstPageAndGeneratesTheRestInTheBackground) {
  Report report = test::inconsistencyReport(m_rows, "EMPRESA", "PERIODO");
  TF_Preview& w = *m_preview;
  // What the viewer holds when its first page shows.
  bool first = true, rowsLeft = false, stillGenerating = false;
  QObject::connect(w.ppViewer1, &ReportViewer::pageChanged, [&] {
    // Only the first pageChanged records anything; later page changes leave the captured values
    // alone.
    if (!first) return;
    first = false;
    rowsLeft = !m_rows.eof();
    stillGenerating = w.ppViewer1->generating();
  });
  test::runPreview(w, report, [&] {
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
    ASSERT_TRUE(test::waitForAllPages(w));
    const int pages = w.ppViewer1->pageCount();
    // Integer ceiling of rows over 61 per page: (400 + 60) / 61 = 7, and 6 pages would hold only
    // 366 rows.
    EXPECT_EQ(pages, (kRows + 60) / 61);
    // Ctrl+End in the page box goes to the last page, and the box's value must follow it.
    QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.NumEdit1->Value(), pages);
  });
  EXPECT_TRUE(rowsLeft);
  EXPECT_TRUE(stillGenerating);
}

// A failure in a later slice of the generation reaches the application's
// exception handler; the window stays, and shows no part of a report that
// could be taken for the whole.
TEST_P(PreviewFromQuery, AnErrorWhileGeneratingGoesToTheErrorHandler) {
  test::CaughtErrors errors;
  Report report = test::inconsistencyReport(m_rows, "EMPRESA", "PERIODO");
  TextElement* key = nullptr;
  // Looks for the text element bound to CHAVE in the first detail band; if several match, the last
  // one wins.
  for (const auto& e : report.detail.front().elements())
    if (auto* text = dynamic_cast<TextElement*>(e.get());
        text && std::holds_alternative<FieldRef>(text->source) &&
        std::get<FieldRef>(text->source).field == "CHAVE")
      key = text;
  ASSERT_NE(key, nullptr);
  // Key 300 lies past the first page's 61 rows, so the throw happens in a background slice, not at
  // opening.
  std::get<FieldRef>(key->source).format = [](const Value& v) {
    if (v.asInteger() == 300)
      throw DatabaseError("ORA-03113: end-of-file on communication channel");
    return QString::number(v.asInteger());
  };
  TF_Preview& w = *m_preview;
  test::runPreview(w, report, [&] {
    // The wait's result is not checked; if no error arrived, the expectations below and the size
    // check after the preview fail instead.
    test::waitUntil([&] { return !errors.messages().empty(); }, 20000);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ppViewer1->generating());
    // Zero means no page is shown, so no partial output can pass for a finished report.
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 0);
    EXPECT_EQ(w.L_Status->text(), "Erro ao gerar o relatório");
  });
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_NE(errors.messages()[0].find("ORA-03113"), std::string::npos);
}

TEST_P(PreviewFromQuery, AFieldTheQueryLacksIsReportedWhenTheWindowOpens) {
  test::CaughtErrors errors;
  Report report = test::inconsistencyReport(m_rows, "EMPRESA", "PERIODO");
  // The query has no such column, so generation fails as soon as the window opens.
  report.detail.front().addField("NAO_EXISTE", 0, 0, 10, ReportFont{});
  TF_Preview& w = *m_preview;
  test::runPreview(w, report, [&] {
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.L_Status->text(), "Erro ao gerar o relatório");
    // Focus coming back to the page box does not try again.
    QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
  });
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_NE(errors.messages()[0].find("NAO_EXISTE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, PreviewFromQuery, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
