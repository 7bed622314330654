// A product description in a script that no installed font has, printed
// to PDF as users print it: by `etiquetas boxes --pdf`, and from the
// export window of the module that a host loaded ("Exportar lista…"). The
// letters are drawn as boxes and the text reads back; nothing ends the
// process, which in the window's case is the ERP's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engines.h"
#include "PdfReadBack.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {
namespace {

struct Script {
  const char* name;
  const char* letter;
};

// No installed font has the first four; DejaVu Sans has Greek.
const Script kScripts[] = {{"Devanagari", "\u0915"},
                           {"Bengali", "\u0995"},
                           {"Tamil", "\u0B95"},
                           {"Khmer", "\u1780"},
                           {"Greek", "\u03A9"}};

std::string description(const Script& s) { return std::string("PICANHA ") + s.letter; }

// An embedded demo database whose every product is described as `text`.
class DescribedDemo {
 public:
  explicit DescribedDemo(const std::string& text) {
    Database db("LETTERS_DEMO");
    m_fresh.configure(db);
    demo::DemoOptions options;
    options.boxes = demo::minimumDemoBoxes();
    options.user = m_fresh.user();
    demo::fillDemoDatabase(db, options);
    Query update(db);
    update.setSql("UPDATE VELOR_VEN.PRODUTO SET DESCRICAO = :D");
    update.paramByName("D").setText(text);
    update.execSql();
  }
  const std::string& folder() const { return m_fresh.location(); }

 private:
  test::FreshDatabase m_fresh{test::TestEngine::Sqlite};
};

class LettersFromTheCommandLine : public testing::TestWithParam<Script> {};

TEST_P(LettersFromTheCommandLine, PrintTheListAndReadBack) {
  const std::string text = description(GetParam());
  const DescribedDemo demo(text);
  test::TempDir dir;
  const std::string pdf = dir / "lista.pdf";
  const test::CommandRun run =
      test::runCommand("'" ETIQUETAS_BIN "' boxes --db '" + demo.folder() +
                       "' --company 1 --romaneio 1234 --pdf '" + pdf + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(test::pdfRawText(pdf).find(text), std::string::npos) << test::pdfRawText(pdf);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LettersFromTheCommandLine, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<Script>& p) { return p.param.name; });

// In the window of the module a host loaded, every path the window has
// (the box list printed through "Exportar lista…", the export files, the
// layout documents): nothing ends the host, and the list reads back.
TEST(LettersInTheModulesWindow, PrintTheListAndReadBack) {
  std::string text = "PICANHA";
  for (const Script& s : kScripts) text += std::string(" ") + s.letter;
  const DescribedDemo demo(text);
  test::TempDir dir;
  const test::CommandRun run =
      test::runCommand("'" PROBE_BIN "' '" MODULE_PATH "' qapp answer-modals '" + dir.str() +
                       "' load dbsync-sqlite '" + demo.folder() +
                       "' company 1 modeless every-path 1234 libexit unload 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Relatório exportado com sucesso"), std::string::npos) << run.output;
  const std::string pdf = dir / "boxlist.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(test::pdfRawText(pdf).find(text), std::string::npos) << test::pdfRawText(pdf);
}

}  // namespace
}  // namespace etq
