// The print form's spreadsheet and PDF exports as a user meets them: the
// questions, the messages, the files read back, and opening a finished
// spreadsheet. On both engines where a query is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Engines.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "SampleBoxes.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "forms/SingleForm5.h"
#include "print/PrintForm5.h"
#include "text/FormatSettings.h"
#include "xlsx/CellText.h"

namespace etq {
namespace {

namespace fs = std::filesystem;
using test::Cell;
using test::TestEngine;

const QString kExportDone =
    QString::fromUtf8("Exportação concluída! \nDeseja visualizar a planilha?");
const QString kExportFailed = QString::fromUtf8(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kNoProgram = QString::fromUtf8(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes "
    "softwares estão instalado!");
const QString kOverwrite =
    QString::fromUtf8("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString kExported = QString::fromUtf8("Relatório exportado com sucesso");

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sheet names in workbook order.
std::vector<std::string> sheetNames(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& s : test::readWorkbook(path)) names.push_back(s.name);
  return names;
}

// A message box's title, text and icon, in the order shown.
struct Shown {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `action`, answering each message box with the next of `answers`
// ("OK" when they run out).
std::vector<Shown> answering(const std::function<void()>& action,
                             const std::vector<QString>& answers = {}) {
  std::vector<Shown> shown;
  test::duringModals(action, [&](QWidget* modal) {
    // Taken before the push, so this box's position in answers is its index.
    const size_t i = shown.size();
    auto* box = qobject_cast<QMessageBox*>(modal);
    shown.push_back(
        {modal->windowTitle(), test::messageText(modal), box ? box->icon() : QMessageBox::NoIcon});
    // Each box is answered with the next scripted answer, or OK once the script runs out.
    test::press(modal, i < answers.size() ? answers[i] : QString("OK"));
  });
  return shown;
}

// PATH holding only the programs a test puts there.
class ProgramFolder {
 public:
  // PATH is replaced by the empty temp folder, so program lookup finds only scripts added here;
  // the destructor puts the old PATH back.
  ProgramFolder() : m_saved(qgetenv("PATH")) {
    qputenv("PATH", QByteArray::fromStdString(m_dir.str()));
  }
  ~ProgramFolder() { qputenv("PATH", m_saved); }
  std::string add(const std::string& name, const std::string& script) {
    const std::string path = m_dir / name;
    // The temporary stream is flushed and closed at the end of this statement, before the
    // permissions make the script executable.
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  // The path inside the folder, whether or not the file exists.
  std::string file(const std::string& name) const { return m_dir / name; }

 private:
  test::TempDir m_dir;
  QByteArray m_saved;
};

class PrintFormExport : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    test::writeSampleBoxes(m_db);
    m_query.setSql(test::sampleBoxesSql());
    // No real program starts: the launcher records the program and its arguments and reports
    // m_launchWorks as the outcome.
    m_form->Launcher = [this](const QString& program, const QStringList& arguments) {
      m_launched.push_back(program + " " + arguments.join(' '));
      return m_launchWorks;
    };
  }

  // Declared before m_db, so m_fresh is built first; SetUp then configures m_db with it.
  test::FreshDatabase m_fresh{GetParam()};
  Database m_db{"PRINT_EXPORT"};
  Query m_query{m_db};
  std::unique_ptr<TF_Print_Form5> m_form = createForm<TF_Print_Form5>();
  test::TempDir m_dir;
  std::vector<QString> m_launched;
  bool m_launchWorks = true;
};

TEST_P(PrintFormExport, ASpreadsheetIsReplacedWithoutAskingAndGainsASheetPerCall) {
  const std::string path = m_dir / "caixas.xlsx";
  const QString target = QString::fromStdString(path);
  // Answering No to the offer to view the spreadsheet launches nothing.
  auto shown = answering([&] { m_form->exportar_excel2(m_query, target); }, {"&No"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, QString::fromUtf8(".:: Processo Concluído ::."));
  EXPECT_EQ(shown[0].text, kExportDone);
  // The first export leaves two sheets; exporting to the same file again adds Sheet3 without any
  // question.
  EXPECT_EQ(sheetNames(path), (std::vector<std::string>{"Relatório", "Sheet2"}));

  // The same window again, to the same file: no question before writing.
  shown = answering([&] { m_form->exportar_excel2(m_query, target, test::sampleBoxFields()); },
                    {"&No"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kExportDone);
  EXPECT_EQ(sheetNames(path), (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  // With explicit fields, the code keeps its leading zeros as text, unlike the desktop-program
  // path below.
  EXPECT_EQ(rows[1][1], Cell::str("000123"));
  EXPECT_EQ(rows[2][4], Cell::num(0));
  EXPECT_TRUE(m_launched.empty()) << "No opens nothing";
}

TEST_P(PrintFormExport, YesOpensTheSpreadsheetOrWarnsAndKeepsIt) {
  ProgramFolder programs;
  programs.add("xdg-open", "exit 0");
  const std::string path = m_dir / "caixas.xlsx";
  const QString target = QString::fromStdString(path);
  auto shown = answering([&] { m_form->exportar_excel2(m_query, target); }, {"&Yes"});
  EXPECT_EQ(shown.size(), 1u);
  ASSERT_EQ(m_launched.size(), 1u);
  // The launcher gets the xdg-open found on PATH, followed by the target path.
  EXPECT_EQ(m_launched[0], QString::fromStdString(programs.file("xdg-open")) + " " + target);

  // The desktop cannot open it, and LibreOffice is there.
  programs.add("libreoffice", "exit 0");
  m_launched.clear();
  // The launcher now reports failure, so after xdg-open the form tries libreoffice with --calc,
  // making two launches.
  m_launchWorks = false;
  answering([&] { m_form->exportar_excel2(m_query, target); }, {"&Yes"});
  ASSERT_EQ(m_launched.size(), 2u);
  EXPECT_EQ(m_launched[1],
            QString::fromStdString(programs.file("libreoffice")) + " --calc " + target);

  // Neither: the warning, and the file stays.
  fs::remove(programs.file("libreoffice"));
  shown = answering([&] { m_form->exportar_excel2(m_query, target); }, {"&Yes"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, QString::fromUtf8(".:: Advertência ::."));
  EXPECT_EQ(shown[1].text, kNoProgram);
  EXPECT_EQ(test::readWorkbook(path).at(0).rows.size(), 4u);
}

TEST_P(PrintFormExport, AFailedSpreadsheetShowsTheMessageAndWritesNothing) {
  const std::string path = m_dir / "caixas.xlsx";
  { std::ofstream(path) << "earlier"; }
  // A text longer than a cell holds fails the spreadsheet, not the file.
  m_query.setSql("SELECT :T AS T");
  // One character past the cell limit makes the spreadsheet fail while the file itself could be
  // written.
  m_query.paramByName("T").setText(std::string(kCellTextLimit + 1, 'a'));
  const std::vector<SheetField> fields = {{"T", {}, FieldKind::Other, {}}};
  auto shown =
      answering([&] { m_form->exportar_excel2(m_query, QString::fromStdString(path), fields); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kExportFailed);
  EXPECT_EQ(shown[0].icon, QMessageBox::Information);
  EXPECT_EQ(slurp(path), "earlier");
}

// A file that cannot be written is no missing spreadsheet program: the
// warning names the file and the cause, in the session's language.
TEST_P(PrintFormExport, AFileThatCannotBeWrittenIsToldWithItsCause) {
  // 0755 lets a process of another user pass through the temp folder to reach the read-only
  // subfolder.
  fs::permissions(m_dir.path(), fs::perms(0755));
  fs::create_directory(m_dir / "somente-leitura");
  fs::permissions(m_dir / "somente-leitura", fs::perms(0555));
  const struct {
    std::string path;
    const char* cause;
    bool unprivileged;
  } cases[] = {
      {m_dir / "falta/caixas.xlsx", "Arquivo ou diretório inexistente.", false},
      {m_dir / "somente-leitura/caixas.xlsx", "Permissão negada.", true},
  };
  for (const auto& c : cases) {
    std::vector<Shown> shown;
    {
      // The optional keeps FileAccessAsNobody in scope only for the read-only case, and it ends
      // before the assertions and the next case.
      std::optional<test::FileAccessAsNobody> nobody;
      if (c.unprivileged) nobody.emplace();
      shown = answering([&] { m_form->exportar_excel2(m_query, QString::fromStdString(c.path)); });
    }
    ASSERT_EQ(shown.size(), 1u) << c.path;
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[0].title, "Aviso");
    // Expected text is the fixed lead, the full path, a blank line, and Motivo with the cause.
    EXPECT_EQ(shown[0].text.toStdString(),
              "Não foi possível criar o arquivo:\n" + c.path + "\n\nMotivo: " + c.cause);
  }
  // Write permission is restored so the listings below and the TempDir cleanup can work in the
  // folder.
  fs::permissions(m_dir / "somente-leitura", fs::perms(0755));
  // Only the subfolder remains: falta was not created, and nothing was written in either place.
  EXPECT_EQ(test::fileNames(m_dir.path()), std::vector<std::string>{"somente-leitura"});
  EXPECT_TRUE(test::fileNames(m_dir / "somente-leitura").empty());
}

TEST_P(PrintFormExport, TheDesktopProgramPathTellsAFileFailureAndStops) {
  const std::string path = m_dir / "falta/caixas.xlsx";
  bool endedQuietly = false;
  const auto shown = answering([&] {
    try {
      m_form->exportar_excel(m_query, QString::fromStdString(path), 0);
    } catch (const SilentAbort&) {
      endedQuietly = true;
    }
  });
  EXPECT_TRUE(endedQuietly);
  ASSERT_EQ(shown.size(), 1u) << "no success message";
  EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
  EXPECT_EQ(shown[0].text.toStdString(), "Não foi possível criar o arquivo:\n" + path +
                                             "\n\nMotivo: Arquivo ou diretório inexistente.");
}

TEST_P(PrintFormExport, TheDesktopProgramPathAsksBeforeReplacingAndReadsTexts) {
  // The settings are saved and restored at the end, because they are global state for the duration
  // of the test.
  const FormatSettings saved = formatSettings();
  formatSettings().decimalSeparator = u',';
  formatSettings().thousandSeparator = u'.';
  const std::string path = m_dir / "caixas.xlsx";
  const QString target = QString::fromStdString(path);
  auto shown = answering([&] { m_form->exportar_excel(m_query, target, 0); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kExported);
  auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), 4u);
  // Here the code becomes the number 123, and a text using a comma decimal and a dot thousands
  // separator becomes 1234.567.
  EXPECT_EQ(rows[1][1], Cell::num(123)) << "the code's leading zeros go";
  EXPECT_EQ(rows[3][4], Cell::num(1234.567)) << "a number under a comma decimal";

  const std::string before = slurp(path);
  // The file exists now, so the form asks first; No must leave its bytes as they were.
  shown = answering([&] { m_form->exportar_excel(m_query, target, 2); }, {"&No"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kOverwrite);
  EXPECT_EQ(slurp(path), before) << "No leaves the file as it was";

  shown = answering([&] { m_form->exportar_excel(m_query, target, 2); }, {"&Yes"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kExported);
  // After Yes the file is rewritten, and its first row now has two cells.
  EXPECT_EQ(test::readWorkbook(path).at(0).rows.at(0).size(), 2u);
  formatSettings() = saved;
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintFormExport, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

TEST(PrintFormPdf, AsksBeforeReplacingAPdfAndNoLeavesItUntouched) {
  test::TempDir dir;
  test::SampleReport sample(2);
  auto form = createForm<TF_Print_Form5>();
  const std::string path = dir / "rel.pdf";
  const QString target = QString::fromStdString(path);

  // No file exists yet, so the export goes ahead without asking.
  auto shown = answering([&] { form->exportar_pdf(sample.report, target); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kExported);
  EXPECT_EQ(test::pdfPageCount(path), 2);
  // Exporting leaves the report set to the PDF device, with pdfFileName set to the target.
  EXPECT_EQ(sample.report.device, OutputDevice::PdfFile);
  EXPECT_EQ(sample.report.pdfFileName, target);

  { std::ofstream(path, std::ios::trunc) << "earlier"; }
  shown = answering([&] { form->exportar_pdf(sample.report, target); }, {"&No"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kOverwrite);
  EXPECT_EQ(slurp(path), "earlier");

  shown = answering([&] { form->exportar_pdf(sample.report, target); }, {"&Yes"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kExported);
  EXPECT_EQ(test::pdfPageCount(path), 2);
}

TEST(PrintFormPdf, AFileThatCannotBeWrittenIsToldAndEndsTheCommand) {
  test::TempDir dir;
  test::SampleReport sample(2);
  auto form = createForm<TF_Print_Form5>();
  const std::string path = dir / "falta/rel.pdf";
  bool endedQuietly = false;
  const auto shown = answering([&] {
    try {
      form->exportar_pdf(sample.report, QString::fromStdString(path));
    } catch (const SilentAbort&) {
      endedQuietly = true;
    }
  });
  EXPECT_TRUE(endedQuietly) << "the caller goes no further";
  ASSERT_EQ(shown.size(), 1u) << "no success message";
  EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
  EXPECT_EQ(shown[0].text.toStdString(), "Não foi possível criar o arquivo:\n" + path +
                                             "\n\nMotivo: Arquivo ou diretório inexistente.");
  // The temp folder is still empty: falta was not created.
  EXPECT_TRUE(test::fileNames(dir.path()).empty());
}

TEST(SpreadsheetOpener, RunsTheFirstProgramThatTakesTheFile) {
  ProgramFolder programs;
  const std::string log = programs.file("log");
  // An empty PATH offers no program, so nothing opens.
  EXPECT_FALSE(openSpreadsheet("/tmp/x.xlsx")) << "no program at all";

  // xdg-open exits 3 and does not count as taking the file, so localc is tried next with --calc;
  // the log shows both calls in order.
  programs.add("xdg-open", "echo \"xdg-open $*\" >> '" + log + "'; exit 3");
  programs.add("localc", "echo \"localc $*\" >> '" + log + "'; exit 0");
  EXPECT_TRUE(openSpreadsheet("/tmp/x.xlsx"));
  EXPECT_EQ(slurp(log), "xdg-open /tmp/x.xlsx\nlocalc --calc /tmp/x.xlsx\n");

  fs::remove(log);
  // Once xdg-open exits 0, it is the only program run.
  programs.add("xdg-open", "echo \"xdg-open $*\" >> '" + log + "'; exit 0");
  EXPECT_TRUE(openSpreadsheet("/tmp/x.xlsx"));
  EXPECT_EQ(slurp(log), "xdg-open /tmp/x.xlsx\n");
}

// A file named like an option reaches both programs as a file: its
// absolute path, one argument, whatever folder the name is relative to.
TEST(SpreadsheetOpener, ANameThatLooksLikeAnOptionGoesAsAnAbsolutePath) {
  ProgramFolder programs;
  const std::string log = programs.file("log");
  // Logs one line per argument, with $0 as the full program path; the brackets show where each
  // argument begins and ends.
  const std::string record = "for a in \"$@\"; do echo \"$0 [$a]\" >> '" + log + "'; done; ";
  programs.add("xdg-open", record + "exit 3");
  programs.add("libreoffice", record + "exit 0");
  test::TempDir cwd;
  const fs::path saved = fs::current_path();
  // Relative names resolve inside cwd; the old working directory is restored at the end.
  fs::current_path(cwd.path());
  const char* const names[] = {"--infilter=x.xlsx", "-x.xlsx", "--calc lista.xlsx"};
  for (const char* name : names) {
    fs::remove(log);
    const bool opened = openSpreadsheet(QString::fromUtf8(name));
    const std::string absolute = cwd / name;
    EXPECT_TRUE(opened) << name;
    // xdg-open gets the absolute path as a single argument and fails with 3; libreoffice then gets
    // --calc and the same absolute path as separate arguments.
    EXPECT_EQ(slurp(log), programs.file("xdg-open") + " [" + absolute + "]\n" +
                              programs.file("libreoffice") + " [--calc]\n" +
                              programs.file("libreoffice") + " [" + absolute + "]\n")
        << name;
  }
  fs::current_path(saved);
}

TEST(SpreadsheetOpener, AProgramStillRunningHasTakenTheFile) {
  ProgramFolder programs;
  // exec keeps the script's process alive as sleep, so runProgram sees a running program and
  // reports success; a missing program reports failure.
  const std::string program = programs.add("slow", "exec /bin/sleep 5");
  EXPECT_TRUE(runProgram(QString::fromStdString(program), {}));
  EXPECT_FALSE(runProgram(QString::fromStdString(programs.file("missing")), {}));
}

}  // namespace
}  // namespace etq
