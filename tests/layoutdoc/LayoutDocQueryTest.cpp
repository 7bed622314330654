// The "Tessaron ERP" document driven by q_layout on each engine: one row
// prints it once, no row gives a blank sheet, a failing query prints
// nothing.
#include <gtest/gtest.h>

#include "Engines.h"
#include "PdfReadBack.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "layoutdoc/LayoutDocuments.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

class LayoutDocQuery : public testing::TestWithParam<test::TestEngine> {
 protected:
  LayoutDocQuery() {
    m_fresh.configure(m_db);
    q_layout.setSql(kLayoutQueryText);
  }

  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"Data_Base"};
  // Named as the window names its database, which is found ignoring case.
  Query q_layout{"data_base"};
};

TEST_P(LayoutDocQuery, ItsOneRowPrintsTheThreePagesOnceEveryTime) {
  Report report = tessaronLayoutDoc(&q_layout);
  // Printed, then shown again: each generation reopens the query.
  for (int run = 0; run < 2; ++run) {
    const auto pages = generateReport(report);
    ASSERT_EQ(pages->pageCount(), 3) << "run " << run;
    EXPECT_TRUE(test::joinedText(*pages, 0).startsWith("Leiaute Importação de Produtos"));
    EXPECT_TRUE(test::joinedText(*pages, 1).contains("333 a 352"));
    EXPECT_TRUE(test::joinedText(*pages, 2).startsWith("Lay-Out Importação de Produtos"));
  }
  EXPECT_EQ(q_layout.fieldNames().size(), 1u);
  EXPECT_EQ(q_layout.fieldIndex("CAMPO"), 0);
}

TEST_P(LayoutDocQuery, NoRowGivesOneBlankSheet) {
  q_layout.setSql("select 1 campo\n  from dual\n where 1 = 0");
  Report report = tessaronLayoutDoc(&q_layout);
  const auto pages = generateReport(report);
  ASSERT_EQ(pages->pageCount(), 1);
  EXPECT_TRUE(test::joinedText(*pages, 0).isEmpty()) << test::joinedText(*pages, 0).toStdString();
}

TEST_P(LayoutDocQuery, AFailingQueryIsThrown) {
  q_layout.setSql("select campo from no_such_table");
  Report report = tessaronLayoutDoc(&q_layout);
  EXPECT_THROW(generateReport(report), DatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, LayoutDocQuery, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// Without a database (the command line) the document prints once.
TEST(LayoutDocWithoutQuery, PrintsTheThreePagesOnce) {
  Report report = tessaronLayoutDoc(nullptr);
  EXPECT_EQ(generateReport(report)->pageCount(), 3);
}

}  // namespace
}  // namespace etq
