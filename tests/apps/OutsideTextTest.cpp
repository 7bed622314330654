// Text from outside (a database, a file name, an argument) reaches the
// terminal through both programs' messages escaped: a control sequence
// shows as \x1B and drives nothing, while letters such as "Não" stay.
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoFixture.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

// A terminal's title, then red text.
constexpr const char* kRaw = "\x1B]0;pwned\x07\x1B[31mRED";
constexpr const char* kShown = "\\x1B]0;pwned\\x07\\x1B[31mRED";

bool hasControls(const std::string& text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
  return false;
}

class OutsideText : public testing::Test {
 protected:
  void SetUp() override {
    Database db("OUTSIDE_TEXT");
    db.setDriverName("SQLITE");
    db.setParams(test::embeddedParams(m_copy->str()));
    Query q(db);
    q.setSql("UPDATE VELOR_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = :T");
    q.paramByName("T").setText(kRaw);
    q.execSql();
    q.setSql("UPDATE VELOR_FIS.EMPRESA SET RAZAO_SOCIAL = :T WHERE CODIGO_EMPRESA = 1");
    std::string name = "Não ";
    name += kRaw;
    q.paramByName("T").setText(name);
    q.execSql();
    // The server's error for company 98, which the module reports.
    q.setSql("UPDATE main.ENGINE_SETTING SET VALUE = :T WHERE NAME = 'DEMO_FAILURE_COMPANY_98'");
    std::string failure = "ORA-20098: ";
    failure += kRaw;
    q.paramByName("T").setText(failure);
    q.execSql();
  }
  // Standard output and error together; the arguments may hold any bytes
  // but a single quote.
  static test::CommandRun run(const std::string& program, const std::string& args) {
    return test::runCommand("QT_QPA_PLATFORM=offscreen '" + program + "' " + args + " 2>&1");
  }
  std::string db() const { return "'" + m_copy->str() + "'"; }

  std::unique_ptr<test::TempDir> m_copy = test::DemoFixture::privateCopy();
  test::TempDir m_dir;
};

TEST_F(OutsideText, MessagesOfTheCommandLineEscapeIt) {
  const std::string raw = kRaw, shown = kShown;
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      // A value of the database in a failure.
      {"export --db " + db() + " --company 1 --romaneio 1234 --layout 203 --output '" +
           m_dir / "x.txt" + "'",
       "'" + shown + "' is not a valid date and time"},
      // A name the user gave, in a failure and in a report.
      {"describe '" + m_dir / raw + "'", "Database folder not found: " + m_dir / shown},
      {"'frob" + raw + "'", "unknown command 'frob" + shown + "'"},
      {"layout-doc --layout 127 --output '" + m_dir / raw + ".pdf'",
       "Wrote 1 page to " + m_dir / shown + ".pdf"},
      {"check '" + m_dir / raw + "' --layout 127", m_dir / shown + ": No such file or directory"},
      // What the database holds, listed.
      {"describe " + db(), "Não " + shown},
  };
  for (const auto& c : cases) {
    const test::CommandRun r = run(ETIQUETAS_BIN, c.args);
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_FALSE(hasControls(r.output)) << c.args << "\n" << r.output;
  }
}

TEST_F(OutsideText, MessagesOfTheHostEscapeIt) {
  const std::string raw = kRaw, shown = kShown;
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      {"--db '" + m_dir / raw + "'",
       "the database will not open: Database folder not found: " + m_dir / shown},
      {"--db " + db() + " --module '" + m_dir / raw + "'",
       "cannot load the module " + m_dir / shown + ": " + m_dir / shown},
      // The module's own line, and the host's, on the window that did not open.
      {"--db " + db() + " --company 98 --exit-after 1",
       "etiquetas: The export window did not open: ORA-20098: " + shown},
      {"--db " + db() + " --company 98 --exit-after 1",
       "etiquetas-host: Ex_F_ExpotarEtiquetasExpedidas failed: The export window did not open: "
       "ORA-20098: " +
           shown},
  };
  for (const auto& c : cases) {
    const test::CommandRun r = run(HOST_BIN, c.args);
    EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_FALSE(hasControls(r.output)) << c.args << "\n" << r.output;
  }
}

}  // namespace
}  // namespace etq
