// The report export dialog as a user meets it: formats, the path, the
// save dialog, the files written, and the hidden print form's lifetime.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "Engines.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "SampleBoxes.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "XlsxReadBack.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "print/PrintForm5.h"
#include "print/RelatorioExportar.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// The message texts are compared exactly. kOverwrite includes the "\n" before its question.
const QString kNoPath =
    QString::fromUtf8("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
const QString kExported = QString::fromUtf8("Relatório exportado com sucesso");
const QString kOverwrite =
    QString::fromUtf8("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");

// Each test gets a fresh SQLite database filled with the sample boxes, a query on them as
// Q_Registro and a two-page sample report as ppRelatorio. Declaration order matters: m_db is built
// before m_query, which uses it, and w binds to *m_dialog only after the dialog exists.
class RelatorioExportar : public testing::Test {
 protected:
  void SetUp() override {
    m_fresh.configure(m_db);
    test::writeSampleBoxes(m_db);
    m_query.setSql(test::sampleBoxesSql());
    w.Q_Registro = &m_query;
    w.ppRelatorio = &m_sample.report;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  // Clicks Salvar through answerModals and returns the texts of the modals that appeared, in
  // order; `answers` names the buttons to press.
  std::vector<QString> save(const std::vector<QString>& answers = {}) {
    return test::answerModals([&] { QTest::mouseClick(w.B_Localiza, Qt::LeftButton); }, answers);
  }
  // Format 0 is Excel and 1 is PDF, in the combo's order.
  void choose(int format, const std::string& path) {
    w.cxComboFormaExportar->setCurrentIndex(format);
    w.caminho->setText(QString::fromStdString(path));
  }
  void screenshot(const QString& name) {
    const QImage picture = w.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    if (const char* folder = std::getenv("ETQ_SCREENSHOT_DIR"))
      picture.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }

  test::FreshDatabase m_fresh{test::TestEngine::Sqlite};
  Database m_db{"EXPORT_DIALOG"};
  Query m_query{m_db};
  test::SampleReport m_sample{2};
  test::TempDir m_dir;
  std::unique_ptr<TF_RelatorioExportar> m_dialog = createForm<TF_RelatorioExportar>();
  TF_RelatorioExportar& w = *m_dialog;
};

// The combo offers only Excel and PDF. The folder button sits to the right of the path. The save
// dialog defaults to the "xlsx" suffix, with either no name filter or Qt's "All Files" filter.
TEST_F(RelatorioExportar, OffersTheTwoFormatsAndAPath) {
  EXPECT_EQ(w.windowTitle(), "Exportar");
  EXPECT_EQ(w.B_Localiza->text(), "S&alvar");
  EXPECT_EQ(w.B_Localiza->toolTip(), "Salvar");
  EXPECT_TRUE(w.B_Localiza->isVisible());
  EXPECT_TRUE(w.B_Sair->isVisible());
  EXPECT_FALSE(w.b_detalhe->isVisible());
  EXPECT_FALSE(w.b_imprime->isVisible());
  EXPECT_FALSE(w.b_grafico->isVisible());
  EXPECT_EQ(w.Label1->text(), "Formato");
  EXPECT_EQ(w.Label2->text(), "Caminho");
  ASSERT_EQ(w.cxComboFormaExportar->count(), 2);
  EXPECT_EQ(w.cxComboFormaExportar->itemText(0), "Excel");
  EXPECT_EQ(w.cxComboFormaExportar->itemText(1), "PDF");
  EXPECT_TRUE(w.b_arquivo->isVisible());
  EXPECT_GT(w.b_arquivo->geometry().left(), w.caminho->geometry().right());
  EXPECT_EQ(w.SaveDialog1->defaultSuffix(), "xlsx");
  EXPECT_TRUE(w.SaveDialog1->nameFilters().join("").isEmpty() ||
              w.SaveDialog1->nameFilters() == QStringList{QFileDialog::tr("All Files (*)")});
  w.caminho->setText("/tmp/relatorio");
  screenshot("report-export-dialog");

  // "Excel" again at every showing; the path stays.
  w.cxComboFormaExportar->setCurrentIndex(1);
  w.hide();
  w.show();
  EXPECT_EQ(w.cxComboFormaExportar->currentText(), "Excel");
  EXPECT_EQ(w.caminho->text(), "/tmp/relatorio");
}

// An empty path gives kNoPath, puts focus back on the path and writes nothing. A path of three
// blanks is not refused; it is exported as "   .pdf".
TEST_F(RelatorioExportar, AnEmptyPathIsRefusedAndTheFocusGoesBackToIt) {
  w.cxComboFormaExportar->setFocus();
  EXPECT_EQ(save(), std::vector<QString>{kNoPath});
  EXPECT_EQ(w.focusWidget(), w.caminho);
  EXPECT_TRUE(test::fileNames(m_dir.path()).empty());
  // Blanks are a path: they go to the export.
  const QString folder = QDir::currentPath();
  // The blank name is relative, so the current directory is moved into the temporary folder while
  // it is written, and restored afterwards.
  QDir::setCurrent(QString::fromStdString(m_dir.str()));
  choose(1, "   ");
  EXPECT_EQ(save(), std::vector<QString>{kExported});
  QDir::setCurrent(folder);
  EXPECT_EQ(test::fileNames(m_dir.path()), std::vector<std::string>{"   .pdf"});
}

// PDF appends ".pdf" to "rel", while an Excel path without an extension is written as typed
// ("planilha"). The Excel save shows a single modal, answered No; its workbook has two sheets and
// four rows on the first.
TEST_F(RelatorioExportar, PdfAddsItsExtensionAndExcelTakesThePathAsTyped) {
  choose(1, m_dir / "rel");
  EXPECT_EQ(save(), std::vector<QString>{kExported});
  EXPECT_EQ(test::pdfPageCount(m_dir / "rel.pdf"), 2);

  choose(0, m_dir / "planilha");
  const auto texts = save({"&No"});
  ASSERT_EQ(texts.size(), 1u);
  const auto sheets = test::readWorkbook(m_dir / "planilha");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].rows.size(), 4u);
  EXPECT_EQ(test::fileNames(m_dir.path()), (std::vector<std::string>{"planilha", "rel.pdf"}));
  EXPECT_TRUE(w.isVisible()) << "the dialog stays open for another save";
}

// The file's extension follows the format: a name that has it keeps it,
// one with the other format's gets this one's.
TEST_F(RelatorioExportar, TheExtensionFollowsTheFormat) {
  // Extensions match case-insensitively ("upper.PDF" keeps its case). "relatorio.2024" has neither
  // format's extension, so ".pdf" is appended, while "lista.xlsx" and "trocado.pdf" have theirs
  // swapped.
  const struct {
    int format;
    const char* typed;
    const char* written;
  } cases[] = {
      {1, "direct.pdf", "direct.pdf"},       {1, "upper.PDF", "upper.PDF"},
      {1, "lista.xlsx", "lista.pdf"},        {1, "relatorio.2024", "relatorio.2024.pdf"},
      {0, "planilha.xlsx", "planilha.xlsx"}, {0, "trocado.pdf", "trocado.xlsx"},
  };
  for (const auto& c : cases) {
    choose(c.format, m_dir / c.typed);
    save({"&No"});
    EXPECT_TRUE(fs::exists(m_dir / c.written)) << c.typed << " -> " << c.written;
  }
  EXPECT_EQ(test::fileNames(m_dir.path()),
            (std::vector<std::string>{"direct.pdf", "lista.pdf", "planilha.xlsx",
                                      "relatorio.2024.pdf", "trocado.xlsx", "upper.PDF"}));
}

// Choosing the other format changes the extension the path shows, so
// what is written is what the box says.
TEST_F(RelatorioExportar, ChoosingAFormatSwapsThePathsExtension) {
  // Switching from Excel to PDF rewrites "lista.xlsx" as "lista.pdf" in the path box, and
  // switching back restores "lista.xlsx".
  choose(0, m_dir / "lista.xlsx");
  w.cxComboFormaExportar->setCurrentIndex(1);
  EXPECT_EQ(w.caminho->text().toStdString(), m_dir / "lista.pdf");
  EXPECT_EQ(save(), std::vector<QString>{kExported});
  w.cxComboFormaExportar->setCurrentIndex(0);
  EXPECT_EQ(w.caminho->text().toStdString(), m_dir / "lista.xlsx");
  save({"&No"});
  EXPECT_EQ(test::fileNames(m_dir.path()), (std::vector<std::string>{"lista.pdf", "lista.xlsx"}));
}

// Saving to an existing PDF asks first: No stops after the question, and Yes goes on to kExported.
TEST_F(RelatorioExportar, OnlyThePdfAsksBeforeReplacing) {
  choose(1, m_dir / "rel");
  save();
  EXPECT_EQ(save({"&No"}), std::vector<QString>{kOverwrite});
  EXPECT_EQ(save({"&Yes"}), (std::vector<QString>{kOverwrite, kExported}));

  choose(0, m_dir / "rel.xlsx");
  save({"&No"});
  // The second Excel save to the same file shows one modal, and that modal is not the overwrite
  // question.
  const auto texts = save({"&No"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0], kOverwrite);
  // The hidden print form's kit gained a sheet with each save.
  EXPECT_EQ(test::readWorkbook(m_dir / "rel.xlsx").size(), 3u);
}

// For each format the save dialog opens in save mode, and a name typed without an extension comes
// back with that format's extension.
TEST_F(RelatorioExportar, TheSaveDialogAddsTheFormatsExtension) {
  const struct {
    int format;
    const char* chosen;
  } cases[] = {{1, "escolhido.pdf"}, {0, "escolhido.xlsx"}};
  for (const auto& c : cases) {
    w.cxComboFormaExportar->setCurrentIndex(c.format);
    test::whenModalAppears([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      dialog->setDirectory(QString::fromStdString(m_dir.str()));
      // The user types a name without an extension and presses Enter.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText("escolhido");
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(w.b_arquivo, Qt::LeftButton);
    EXPECT_EQ(w.caminho->text().toStdString(), m_dir / c.chosen);
  }
  w.cxComboFormaExportar->setCurrentIndex(1);
  EXPECT_EQ(save(), std::vector<QString>{kExported});
  EXPECT_EQ(test::pdfPageCount(m_dir / "escolhido.pdf"), 2);

  // Cancelled: the path stays.
  test::whenModalAppears([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  QTest::mouseClick(w.b_arquivo, Qt::LeftButton);
  EXPECT_EQ(w.caminho->text().toStdString(), m_dir / "escolhido.pdf");
}

// Either format into a folder the user may not write: a warning that
// names the file and the cause in the session's language, nothing written,
// and the dialog open for another try.
TEST_F(RelatorioExportar, AReadOnlyFolderIsToldWithTheFileAndTheCause) {
  // The parent is made 0755 and the child 0555 (read and enter only). The child is reset to 0755
  // at the end so the listing can be taken.
  fs::permissions(m_dir.path(), fs::perms(0755));
  fs::create_directory(m_dir / "protegida");
  fs::permissions(m_dir / "protegida", fs::perms(0555));
  const struct {
    int format;
    const char* typed;
    const char* written;
  } cases[] = {{0, "lista.xlsx", "lista.xlsx"}, {1, "lista", "lista.pdf"}};
  for (const auto& c : cases) {
    choose(c.format, m_dir / ("protegida/" + std::string(c.typed)));
    std::vector<QString> texts;
    {
      // The guard lives only for the save, so the assertions and the permission reset run without
      // it.
      test::FileAccessAsNobody nobody;
      texts = save({"&No"});
    }
    const std::string written = m_dir / ("protegida/" + std::string(c.written));
    ASSERT_EQ(texts.size(), 1u) << c.written;
    EXPECT_EQ(texts[0].toStdString(),
              "Não foi possível criar o arquivo:\n" + written + "\n\nMotivo: Permissão negada.");
  }
  fs::permissions(m_dir / "protegida", fs::perms(0755));
  EXPECT_TRUE(test::fileNames(m_dir / "protegida").empty());
  EXPECT_TRUE(w.isVisible());
}

// The folder button takes no focus; from the keyboard, F3 in the path
// opens the same save dialog.
TEST_F(RelatorioExportar, F3InThePathOpensTheSaveDialog) {
  // The key event needs the window active and the path focused.
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.caminho->setFocus();
  w.caminho->setText("antes");
  bool opened = false;
  test::whenModalAppears([&](QWidget* modal) {
    opened = qobject_cast<QFileDialog*>(modal) != nullptr;
    qobject_cast<QDialog*>(modal)->reject();
  });
  QTest::keyClick(w.caminho, Qt::Key_F3);
  // waitUntil polls until the callback has run, in case the dialog opens after keyClick returns.
  // Rejecting it must leave "antes" untouched.
  test::waitUntil([&] { return opened; });
  EXPECT_TRUE(opened);
  EXPECT_EQ(w.caminho->text(), "antes");
}

// The hidden print form stays hidden when the dialog is shown. The QPointer becomes null once the
// form is deleted, which must happen when the dialog itself is destroyed.
TEST(RelatorioExportarLife, TheHiddenPrintFormLivesAsLongAsTheDialog) {
  test::SampleReport sample(1);
  auto dialog = createForm<TF_RelatorioExportar>();
  QPointer<TF_Print_Form5> form = dialog->F_Print_Form5.get();
  ASSERT_FALSE(form.isNull());
  dialog->show();
  EXPECT_FALSE(form->isVisible());
  dialog.reset();
  EXPECT_TRUE(form.isNull());
}

// exportar_relatorio must hand the dialog the same query, report and column count (4), and show it
// modally. Escape closes it, and the null QPointer afterwards shows the dialog was deleted once it
// closed.
TEST(RelatorioExportarLife, TheOpenerShowsItModallyUntilEscape) {
  test::FreshDatabase fresh(test::TestEngine::Sqlite);
  Database db("EXPORT_DIALOG_OPENER");
  fresh.configure(db);
  Query query(db);
  query.setSql("SELECT 1 A FROM DUAL");
  test::SampleReport sample(1);
  auto form = createForm<TF_Print_Form5>();
  QPointer<TF_RelatorioExportar> shown;
  test::whenModalAppears([&](QWidget* modal) {
    shown = qobject_cast<TF_RelatorioExportar*>(modal);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->Q_Registro, &query);
    EXPECT_EQ(shown->ppRelatorio, &sample.report);
    EXPECT_EQ(shown->NumeroTotalColunas, 4);
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  form->exportar_relatorio(query, sample.report, 4);
  EXPECT_TRUE(shown.isNull()) << "released once closed";
}

}  // namespace
}  // namespace etq
