// Control characters stored in the texts that export fields read: they
// never reach the file. A code refuses the document, naming the box and the
// field; the stock location's company name shows each as '?'. Every layout,
// through runExport on both engines, the files read back with the file
// check.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engines.h"
#include "ExportTestUtil.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export/Exporter.h"
#include "export/FieldControls.h"
#include "export/FileCheck.h"

namespace etq {
namespace {

using test::TestEngine;

struct Control {
  const char* name;
  std::string text;
  const char* shownInBox;  // how a message shows it inside a box number
  const char* named;       // how a message names it
};

const Control kControls[] = {
    {"CR", "\r", "<CR>", "CR (U+000D)"},
    {"LF", "\n", "<LF>", "LF (U+000A)"},
    {"TAB", "\t", "<TAB>", "TAB (U+0009)"},
    {"NUL", std::string(1, '\0'), "<NUL>", "NUL (U+0000)"},
    {"ESC", "\x1B", "<ESC>", "ESC (U+001B)"},
    {"DEL", "\x7F", "<DEL>", "DEL (U+007F)"},
    {"NEL", "\u0085", "<U+0085>", "U+0085"},
    {"LS", "\u2028", "<U+2028>", "U+2028"},
};

enum class Outcome {
  Refused,      // no file; the message names the box and `field`
  Substituted,  // the file of the same text with '?' for the control
  Unchanged,    // the layout does not write the text: the file as before
  Failed,       // no file, for another reason (a number that is no number)
};

struct Expect {
  Outcome outcome;
  const char* field = "";
};

// A stored text that the first box of manifest 1234 (box 3100000001, the
// first record in every layout) reads.
struct Source {
  const char* table;
  const char* column;
  const char* keyColumn;
  const char* keyOfFirstBox;  // the key of the row it reads
  const char* before;         // the stored text: before, the control, after
  const char* after;
  Expect tessaron, in203, in127;
  bool embeddedOnly = false;  // a number column: only the embedded engine keeps text there
};

constexpr const char* kFirstBox = "3100000001";
constexpr const char* kBoxKey =
    "SELECT ID_LOTE_ENTRADA FROM VELOR_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '3100000001'";
constexpr const char* kQuarterOfBox =
    " FROM VELOR_PCP.QUARTEIO QT JOIN VELOR_PCP.LOTE_ENTRADA LE"
    " ON LE.ID_LOTE_ENTRADA = QT.ID_LOTE_ENTRADA WHERE LE.NUMERO_CAIXA = '3100000001'";

const std::string kSlaughterKey = std::string("SELECT QT.ID_REGISTRO_ABATE") + kQuarterOfBox;
const std::string kQuarterKey = std::string("SELECT QT.ID_QUARTEIO") + kQuarterOfBox;
const std::string kSpeciesKey =
    "SELECT R.ID_ESPECIE FROM VELOR_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = (" +
    kSlaughterKey + ")";

const Source kSources[] = {
    {"VELOR_PCP.LOTE_ENTRADA",
     "NUMERO_CAIXA",
     "ID_LOTE_ENTRADA",
     kBoxKey,
     "31",
     "00000001",
     {Outcome::Refused, "NUMERO_ETIQUETA"},
     {Outcome::Refused, "NUMERO_ETIQUETA"},
     {Outcome::Refused, "NUMERO_ETIQUETA"}},
    {"VELOR_VEN.PRODUTO",
     "CODIGO_PRODUTO",
     "SEQUENCIAL_PRODUTO",
     "SELECT SEQUENCIAL_PRODUTO FROM VELOR_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '3100000001'",
     "100",
     "50",
     {Outcome::Refused, "COD_PRODUTO"},
     {Outcome::Refused, "COD_PRODUTO"},
     {Outcome::Refused, "CODIGO_PRODUTO"}},
    {"VELOR_MAT.NOTA_SAIDA",
     "SERIE",
     "SEQUENCIAL_NOTA_SAIDA",
     "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELOR_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 123456",
     "1",
     "2",
     {Outcome::Refused, "SERIE"},
     {Outcome::Refused, "SERIE"},
     {Outcome::Unchanged}},
    {"VELOR_VEN.PRODUTO_EAN",
     "CODIGO_EAN",
     "CODIGO_EAN",
     "SELECT MIN(E.CODIGO_EAN) FROM VELOR_VEN.PRODUTO_EAN E JOIN VELOR_PCP.LOTE_ENTRADA LE"
     " ON LE.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"
     " WHERE LE.NUMERO_CAIXA = '3100000001' AND E.CODIGO_EAN LIKE '789%'",
     "789",
     "001000001",
     {Outcome::Refused, "CODIGO_BARRA"},
     {Outcome::Unchanged},
     {Outcome::Unchanged}},
    {"VELOR_FIS.EMPRESA",
     "RAZAO_SOCIAL",
     "CODIGO_EMPRESA",
     "SELECT AL.CODIGO_EMPRESA FROM VELOR_MAT.ALMOXARIFADO AL JOIN VELOR_PCP.LOTE_ENTRADA LE"
     " ON LE.CODIGO_ALMOXARIFADO = AL.CODIGO_ALMOXARIFADO WHERE LE.NUMERO_CAIXA = '3100000001'",
     "FRIGORIFICO",
     "BOM BOI",
     {Outcome::Substituted},
     {Outcome::Unchanged},
     {Outcome::Unchanged}},
    {"VELOR_PEC.REGISTRO_ABATE",
     "NUMERO_BRINCO",
     "ID_REGISTRO_ABATE",
     kSlaughterKey.c_str(),
     "BR",
     "123",
     {Outcome::Refused, "DIA"},
     {Outcome::Unchanged},
     {Outcome::Unchanged}},
    {"VELOR_PCP.QUARTEIO",
     "BANDA",
     "ID_QUARTEIO",
     kQuarterKey.c_str(),
     "",
     "",
     {Outcome::Refused, "BANDA"},
     {Outcome::Unchanged},
     {Outcome::Unchanged}},
    {"VELOR_PEC.ESPECIE_GADO",
     "SEXO",
     "ID_ESPECIE_GADO",
     kSpeciesKey.c_str(),
     "",
     "",
     {Outcome::Refused, "SEXO"},
     {Outcome::Unchanged},
     {Outcome::Unchanged}},
    {"VELOR_PCP.LOTE_ENTRADA",
     "QUANTIDADE",
     "ID_LOTE_ENTRADA",
     kBoxKey,
     "1",
     "2",
     {Outcome::Failed},
     {Outcome::Failed},
     {Outcome::Refused, "QUANTIDADE_PECAS"},
     true},
};

Value scalar(Database& db, const std::string& sql) {
  Query q(db);
  q.setSql(sql);
  q.open();
  return q.field(0);
}

// Sets the source's text of the first box for as long as it lives; then
// the stored value comes back.
class StoredText {
 public:
  StoredText(Database& db, const Source& source, std::string text)
      : m_db(db), m_source(source), m_text(std::move(text)) {
    const Value key = scalar(db, source.keyOfFirstBox);
    if (key.isNull()) throw std::logic_error(std::string("no row for ") + source.column);
    Query original(db);
    original.setSql(std::string("SELECT ") + source.column + " FROM " + source.table + " WHERE " +
                    source.keyColumn + " = :K");
    original.paramByName("K").set(FieldType::Unknown, key);
    original.open();
    m_original = original.field(0);
    Query set(db);
    set.setSql(std::string("UPDATE ") + source.table + " SET " + source.column + " = :V WHERE " +
               source.keyColumn + " = :K");
    set.paramByName("V").setText(m_text);
    set.paramByName("K").set(FieldType::Unknown, key);
    set.execSql();
  }
  ~StoredText() {
    Query back(m_db);
    back.setSql(std::string("UPDATE ") + m_source.table + " SET " + m_source.column +
                " = :V WHERE " + m_source.column + " = :T");
    back.paramByName("V").set(FieldType::Unknown, m_original);
    back.paramByName("T").setText(m_text);
    back.execSql();
  }

 private:
  Database& m_db;
  const Source& m_source;
  std::string m_text;
  Value m_original;
};

// A demo database of the engine's own per program: each case changes one
// stored text and puts it back.
struct DemoCopy {
  explicit DemoCopy(TestEngine engine) : fresh(engine) {
    fresh.configure(db);
    demo::DemoOptions options;
    options.boxes = demo::minimumDemoBoxes();
    demo::fillDemoDatabase(db, options);
  }
  test::FreshDatabase fresh;
  Database db{"FIELD_CONTROLS_" + test::engineName(fresh.engine())};
};

class FieldControls : public testing::TestWithParam<TestEngine> {
 protected:
  static void TearDownTestSuite() { copies().clear(); }
  static std::map<TestEngine, std::unique_ptr<DemoCopy>>& copies() {
    static std::map<TestEngine, std::unique_ptr<DemoCopy>> built;
    return built;
  }
  Database& db() {
    auto& copy = copies()[GetParam()];
    if (!copy) copy = std::make_unique<DemoCopy>(GetParam());
    return copy->db;
  }

  // Exports manifest 1234 to m_path over an earlier file; the file's bytes,
  // or nothing with the failure's message in `failure`.
  std::optional<std::string> exportManifest(LayoutId layout, std::string* failure = nullptr) {
    std::ofstream(m_path, std::ios::binary) << "earlier";
    ExportJob job;
    job.selection.romaneio = 1234;
    job.selection.company = 1;
    job.layout = layout;
    job.path = m_path;
    try {
      runExport(db(), job);
    } catch (const Error& e) {
      if (failure) *failure = e.what();
      EXPECT_EQ(test::readAll(m_path), "earlier") << "an earlier file stays as it was";
      return std::nullopt;
    }
    return test::readAll(m_path);
  }
  // The file check reads the file back as the document's 13 records, the
  // first one, the box at hand, right.
  void expectReadBack(LayoutId layout) {
    std::vector<CheckedRecord> seen;
    checkFile(m_path, etq::layout(layout), [&](const CheckedRecord& r) { seen.push_back(r); });
    ASSERT_EQ(seen.size(), 13u);
    EXPECT_TRUE(seen[0].ok());
  }

  test::TempDir m_dir;
  std::string m_path = m_dir / "out.txt";
};

TEST_P(FieldControls, NeverReachTheFile) {
  const bool embedded = GetParam() == TestEngine::Sqlite;
  const LayoutId layouts[] = {LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127};
  std::map<LayoutId, std::string> before;
  for (LayoutId l : layouts) before[l] = exportManifest(l).value_or("");

  for (const Source& source : kSources) {
    if (source.embeddedOnly && !embedded) continue;
    for (const Control& control : kControls) {
      // PostgreSQL's text holds no NUL at all.
      if (control.text[0] == '\0' && !embedded) continue;
      const std::string text = source.before + control.text + source.after;
      for (LayoutId l : layouts) {
        const Expect expect = l == LayoutId::Tessaron      ? source.tessaron
                              : l == LayoutId::Posicoes203 ? source.in203
                                                           : source.in127;
        SCOPED_TRACE(std::string(source.column) + " with " + control.name + ", layout " +
                     layout(l).key);
        std::optional<std::string> expected;
        if (expect.outcome == Outcome::Substituted) {
          StoredText replaced(db(), source, source.before + std::string("?") + source.after);
          expected = exportManifest(l);
        }
        StoredText stored(db(), source, text);
        std::string failure;
        const auto written = exportManifest(l, &failure);
        switch (expect.outcome) {
          case Outcome::Refused: {
            ASSERT_FALSE(written) << "written:\n" << *written;
            const std::string box =
                std::string(source.column) == "NUMERO_CAIXA"
                    ? source.before + std::string(control.shownInBox) + source.after
                    : kFirstBox;
            EXPECT_EQ(failure.find("Caixa \"" + box + "\", registro 1: o campo " + expect.field +
                                   " contém o caractere de controle " + control.named + ","),
                      0u)
                << failure;
            EXPECT_TRUE(failure.ends_with("nenhum arquivo foi gravado.")) << failure;
            break;
          }
          case Outcome::Failed:
            EXPECT_FALSE(written);
            break;
          case Outcome::Substituted:
            ASSERT_TRUE(written) << failure;
            EXPECT_EQ(*written, *expected);
            expectReadBack(l);
            break;
          case Outcome::Unchanged:
            ASSERT_TRUE(written) << failure;
            EXPECT_EQ(*written, before[l]);
            expectReadBack(l);
            break;
        }
      }
    }
  }
  // Each stored text came back: the files are as they were.
  for (LayoutId l : layouts) EXPECT_EQ(exportManifest(l), before[l]);
}

// Characters near the controls in UTF-8 (the same lead bytes) are text;
// a byte that is not UTF-8 is left to the code page.
TEST(FieldControlText, OnlyControlsAreFoundAndEachBecomesOneQuestionMark) {
  const struct {
    std::string text;
    std::optional<char32_t> first;
    std::string replaced;
  } cases[] = {
      {"plain 123", std::nullopt, "plain 123"},
      {"\u00AA\u00A0\u00BF \u201C\u2026\u20AC\u2027\u202A", std::nullopt,
       "\u00AA\u00A0\u00BF \u201C\u2026\u20AC\u2027\u202A"},
      {"stray \x85 \xC2 \xE2\x80", std::nullopt, "stray \x85 \xC2 \xE2\x80"},
      {"a\tb", U'\t', "a?b"},
      {"\u00C7\u0085\u00C7", U'\u0085', "\u00C7?\u00C7"},
      {"\u009F", U'\u009F', "?"},
      {"x\u2029y\u2028", U'\u2029', "x?y?"},
      {std::string("\0\x1F\x7F", 3), U'\0', "???"},
  };
  for (const auto& c : cases) {
    const auto found = firstControl(c.text);
    EXPECT_EQ(found ? std::optional<char32_t>(found->code) : std::nullopt, c.first) << c.text;
    std::string text = "keep\t" + c.text;
    replaceControls(text, 5);
    EXPECT_EQ(text, "keep\t" + c.replaced);
  }
}

// The quick look that spares most records the careful one misses no
// control, wherever it lies in its words of eight bytes.
TEST(FieldControlText, TheQuickLookMissesNoControl) {
  const std::string plain = "003100000001 Frigor\u00EDfico S\u00E3o Jo\u00E3o Ltda 0010050";
  EXPECT_FALSE(mayHoldControl(plain));
  for (const Control& control : kControls)
    for (size_t at = 0; at <= plain.size(); ++at) {
      std::string text = plain;
      text.insert(at, control.text);
      EXPECT_TRUE(mayHoldControl(text)) << control.name << " at " << at;
      EXPECT_TRUE(mayHoldControl(std::string_view(text).substr(at, control.text.size())));
    }
}

// The box named in a refusal is readable whatever it holds, and short.
TEST(FieldControlText, TheRefusalShowsTheBoxNumberSafely) {
  const struct {
    std::string number;
    std::string shown;
  } cases[] = {
      {"31\r\n100", "31<CR><LF>100"},
      {"\x1B]0;x\x07", "<ESC>]0;x<U+0007>"},
      {"C:\\x41", "C:\\x41"},
      {"A\u00E7\u00FA\u2028", "A\u00E7\u00FA<U+2028>"},
      {std::string(41, '9'), std::string(40, '9') + "\u2026"},
      {std::string(40, '9'), std::string(40, '9')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(controlRefusal(c.number, 12, "NUMERO_ETIQUETA", 0x0D),
              "Caixa \"" + c.shown +
                  "\", registro 12: o campo NUMERO_ETIQUETA contém o caractere de controle CR "
                  "(U+000D), que não pode ir para o arquivo. Corrija o cadastro e gere o arquivo "
                  "de novo; nenhum arquivo foi gravado.");
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldControls, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
