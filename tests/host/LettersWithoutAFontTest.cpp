// A product description in a script that no installed font has, printed
// to PDF as users print it: by `etiquetas boxes --pdf`, and from the
// export window of the module that a host loaded ("Exportar lista…"). The
// letters are drawn as boxes and the text reads back; nothing ends the
// process, which in the window's case is the ERP's own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engines.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "etiquetas/etiquetas.h"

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

template <typename T>
T* child(QWidget* parent, const char* name) {
  T* found = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  if (!found) {
    std::fprintf(stderr, "no widget %s\n", name);
    _exit(3);
  }
  return found;
}

QWidget* exportWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("F_ExpotarEtiquetasSisAtak") && w->isVisible()) return w;
  std::fprintf(stderr, "the export window did not open\n");
  _exit(3);
}

template <typename Fn>
Fn entry(void* module, const char* name) {
  void* fn = dlsym(module, name);
  if (!fn) {
    std::fprintf(stderr, "the module lacks %s\n", name);
    _exit(3);
  }
  return reinterpret_cast<Fn>(fn);
}

// What a user does, in this process as the module's host: lists manifest
// 1234 and prints the list to `pdf` through "Exportar lista…". The
// module's classes are hidden in it, so its widgets are found by name.
// Every message shown goes to standard error; ends the process.
[[noreturn]] void printListThroughTheModule(const std::string& folder, const std::string& pdf) {
  void* module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
    _exit(3);
  }
  const auto connection = openEmbedded(folder, EmbeddedOptions{});
  etq_db_handle handle{ETQ_ENGINE_SQLITE, connection->nativeHandle()};
  entry<DBSyncFn>(module, "DBSync")(0, &handle, 0);
  {
    Database host("LETTERS_HOST");
    host.adopt({connection->engine(), connection->nativeHandle()});
    Query company(host);
    company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    company.paramByName("empresa").setFloat(1);
    company.execSql();
  }
  entry<ExportFn>(module, "Ex_F_ExpotarEtiquetasExpedidas")(0, false);
  QWidget* window = exportWindow();

  std::vector<QString> messages;
  auto* period = child<QCheckBox>(window, "ckbPeriodo");
  if (period->isChecked()) period->click();
  child<QLineEdit>(window, "edtRomaneio")->setText(QStringLiteral("1234"));
  const auto listed =
      test::answerModals([&] { child<QToolButton>(window, "SpeedButton1")->click(); });
  messages.insert(messages.end(), listed.begin(), listed.end());

  auto* grid = child<QAbstractItemView>(window, "grdEtiquetas");
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid->viewport(), &event);
  auto* menu = child<QMenu>(grid, "PopupMenuLista");
  test::whenModalAppears([&](QWidget* dialog) {
    child<QComboBox>(dialog, "cxComboFormaExportar")->setCurrentIndex(1);  // PDF
    child<QLineEdit>(dialog, "caminho")->setText(QString::fromStdString(pdf));
    const auto saved =
        test::answerModals([&] { child<QToolButton>(dialog, "B_Localiza")->click(); });
    messages.insert(messages.end(), saved.begin(), saved.end());
    dialog->close();
  });
  child<QAction>(menu, "ExportarLista1")->trigger();
  menu->close();

  for (const QString& m : messages) std::fprintf(stderr, "message: %s\n", qPrintable(m));
  std::fflush(stderr);
  // Leaves without unloading: what is checked is the file.
  _exit(0);
}

TEST(LettersInTheModulesWindow, PrintTheListAndReadBack) {
  std::string text = "PICANHA";
  for (const Script& s : kScripts) text += std::string(" ") + s.letter;
  const DescribedDemo demo(text);
  test::TempDir dir;
  const std::string pdf = dir / "lista.pdf";
  testing::FLAGS_gtest_death_test_style = "fast";
  EXPECT_EXIT(printListThroughTheModule(demo.folder(), pdf), testing::ExitedWithCode(0),
              "Relatório exportado com sucesso");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(test::pdfRawText(pdf).find(text), std::string::npos) << test::pdfRawText(pdf);
}

}  // namespace
}  // namespace etq
