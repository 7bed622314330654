/*
 * Tests handOffSession, which hands the host's open connection to the data module and reads the
 * parameters the host wrote into velor.velor_session. Rows whose name starts with exactly "*BDE*"
 * become "NAME=value" parameters, in n_value order, and are then deleted, while other rows stay.
 * The LANGUAGE parameter sets the language dispatcher, and the dispatcher also decides Qt's own
 * button texts. dbSync repeats the hand-off just as the host would start one, on the fixture's
 * fresh database.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "DataModuleFixture.h"
#include "base/Errors.h"
#include "data/LangDispatcher.h"
#include "data/Lookups.h"
#include "data/SessionHandoff.h"

namespace etq {
namespace {

using test::DataModuleFixture;

class Handoff : public DataModuleFixture {
 protected:
  std::vector<std::string> params() const { return m_dataModule->Database1.params(); }
  int language() const { return m_dataModule->siLangDispatcher_Main->activeLanguage(); }
  void dbSync() { handOffSession(*m_dataModule, handle()); }
};

TEST_P(Handoff, RowsBecomeTheParameterListInPositionOrderAndAreDeleted) {
  // This row is inserted first, yet it comes second in the parameters, because the order follows
  // n_value and not insertion.
  addRow("*BDE*DEFAULT COMPANY", "5", 2);  // written before the row it follows
  addRow("*BDE*LANGUAGE", "2", 1);
  dbSync();
  EXPECT_EQ(params(), (std::vector<std::string>{"LANGUAGE=2", "DEFAULT COMPANY=5"}));
  EXPECT_EQ(language(), 2);
  EXPECT_EQ(hostCount("SELECT COUNT(*) FROM velor.velor_session"), 0);
}

TEST_P(Handoff, NamesAndValuesAreTakenAsWritten) {
  // Only a leading marker qualifies a row, but both copies of it are removed from the name, giving
  // "AB".
  addRow("*BDE*A*BDE*B", "x", 1);     // the marker twice
  addRow("*BDE*FILTER", "a=b=c", 2);  // the value keeps later "="
  addRow("*BDE*language", "3", 3);    // found ignoring case
  addRow("OTHER", "kept", 4);         // not a hand-off row
  addRow("*bde*LOWER", "kept", 5);    // the marker is case-exact
  addRow("X*BDE*Y", "kept", 6);       // the marker must lead
  dbSync();
  // The parameter keeps the lower-case name as written, even though LANGUAGE is matched ignoring
  // case.
  EXPECT_EQ(params(), (std::vector<std::string>{"AB=x", "FILTER=a=b=c", "language=3"}));
  EXPECT_EQ(m_dataModule->Database1.param("FILTER"), "a=b=c");
  EXPECT_EQ(language(), 3);
  // Exactly the three rows that are not hand-off rows remain, and every hand-off row is gone.
  EXPECT_EQ(hostCount("SELECT COUNT(*) FROM velor.velor_session WHERE c_value = 'kept'"), 3);
  EXPECT_EQ(hostCount("SELECT COUNT(*) FROM velor.velor_session"), 3);
}

struct LanguageCase {
  const char* value;
  int language;
};

// Only a whole number is taken: "2.5", "abc" and "" give 1, while 7 is kept. Each hand-off deletes
// its row, so every iteration starts from an empty table.
TEST_P(Handoff, LanguageIsOneUnlessAWholeNumber) {
  const LanguageCase cases[] = {{"", 1}, {"abc", 1}, {"2.5", 1}, {"3", 3}, {"7", 7}};
  for (const auto& c : cases) {
    addRow("*BDE*LANGUAGE", c.value, 1);
    dbSync();
    EXPECT_EQ(language(), c.language) << "LANGUAGE='" << c.value << "'";
  }
}

// A hand-off replaces the earlier parameters instead of merging with them, so with no rows nothing
// is left and the language goes back to 1.
TEST_P(Handoff, ASecondHandoffWithoutRowsLeavesNoParametersAndLanguageOne) {
  addRow("*BDE*LANGUAGE", "3", 1);
  dbSync();
  ASSERT_EQ(language(), 3);
  dbSync();
  EXPECT_TRUE(params().empty());
  EXPECT_EQ(language(), 1);
}

// The standard buttons of the module's confirmations, without their keys.
QString yesAndNo() {
  // Reads the texts of a freshly built box each time, so the translators active at the moment of
  // the call decide them.
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text().remove('&') + "/" +
         box.button(QMessageBox::No)->text().remove('&');
}

// Before any hand-off the texts are already Portuguese; LANGUAGE 2 gives Spanish, 3 English and 1
// Portuguese.
TEST_P(Handoff, QtsOwnTextsSpeakTheSessionsLanguage) {
  EXPECT_EQ(yesAndNo(), "Sim/Não") << "before any hand-off";
  const std::pair<const char*, const char*> cases[] = {
      {"2", "Sí/No"}, {"3", "Yes/No"}, {"1", "Sim/Não"}};
  for (const auto& [value, buttons] : cases) {
    addRow("*BDE*LANGUAGE", value, 1);
    dbSync();
    EXPECT_EQ(yesAndNo(), QString::fromUtf8(buttons)) << "LANGUAGE=" << value;
  }
}

TEST_P(Handoff, TheHostsSessionIsKeptAsItIs) {
  Query company(m_hostDb);
  // The host sets company 3 on its own session before the hand-off row asks for 7.
  company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  company.paramByName("empresa").setFloat(3);
  company.execSql();
  addRow("*BDE*DEFAULT COMPANY", "7", 1);
  std::vector<std::string> statements;
  m_dataModule->Database1.setStatementObserver(
      [&](const std::string& sql) { statements.push_back(sql); });
  dbSync();
  // Adopting opens nothing and runs no connect handler: no role, language
  // or company statement, and the company is still the host's.
  EXPECT_EQ(statements.size(), 2u);
  EXPECT_EQ(EmpresaAtual(), 3);
}

// When reading the session table fails, the hand-off throws, and the parameters, language and
// connection from the earlier hand-off all stay.
TEST_P(Handoff, AFailingSessionQueryKeepsTheEarlierState) {
  addRow("*BDE*LANGUAGE", "2", 1);
  addRow("*BDE*A", "1", 2);
  dbSync();
  hostRun("DROP TABLE velor.velor_session");
  EXPECT_THROW(dbSync(), DatabaseError);
  EXPECT_EQ(params(), (std::vector<std::string>{"LANGUAGE=2", "A=1"}));
  EXPECT_EQ(language(), 2);
  EXPECT_TRUE(m_dataModule->Database1.connected());
}

INSTANTIATE_TEST_SUITE_P(Engines, Handoff, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// Lines end at CRLF, a final line end adds no empty line, and empty text gives no lines.
TEST(SplitLines, BreaksAtLineEnds) {
  EXPECT_EQ(splitLines("A=1\r\nB=2\r\n"), (std::vector<std::string>{"A=1", "B=2"}));
  EXPECT_EQ(splitLines(""), std::vector<std::string>{});
  EXPECT_EQ(splitLines("A=1"), std::vector<std::string>{"A=1"});
}

}  // namespace
}  // namespace etq
