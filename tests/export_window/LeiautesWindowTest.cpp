// The window of the layout documents as a user meets it: the layout
// picked on opening, "&Visualiza" on the screen, "&Imprime" through the
// print dialog, and failures that show and print nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "DemoFixture.h"
#include "Engines.h"
#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "TempDir.h"
#include "app/ModuleApplication.h"
#include "data/LangDispatcher.h"
#include "engine/Database.h"
#include "export/ExportSettings.h"
#include "export_window/ExpotarEtiquetasSisAtakLeiautes.h"
#include "forms/SingleForm5.h"
#include "print/Preview.h"
#include "report_viewer/PrinterOutput.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// What the preview window showed.
struct Shown {
  QString title;
  int pages = 0;
  QString firstPage;
};

// The three documents, by the radio button that picks them.
struct LayoutCase {
  const char* radio;
  int pages;
  const char* sizeLine;
  const char* lastText;  // a text of the document's last page
};
const LayoutCase kLayouts[] = {
    {"RB_LeiauteTessaron", 3, "* tamanho 376 ou 447 bytes",
     "Lay-Out Importação de Produtos - Padrão CSV"},
    {"RB_Leiaute203", 1, "* tamanho = 203 bytes", "179 a 203"},
    {"RB_Leiaute127", 1, "* tamanho = 128 bytes", "114 a 127"},
};

// Sets an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

class LeiautesWindow : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, GetParam());
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { m_errors.push_back(e.what()); });
    open();
  }

  void TearDown() override {
    m_window.reset();
    setPrintDialogRunner(nullptr);
    ModuleApplication::instance().setExceptionHandler(nullptr);
  }

  void open() {
    m_window = createForm<TF_ExpotarEtiquetasSisAtakLeiautes>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  }

  TF_ExpotarEtiquetasSisAtakLeiautes& w() { return *m_window; }

  void check(const char* radio) {
    auto* rb = w().findChild<QRadioButton*>(QString::fromLatin1(radio));
    ASSERT_NE(rb, nullptr) << radio;
    QTest::mouseClick(rb, Qt::LeftButton);
    ASSERT_TRUE(rb->isChecked()) << radio;
  }

  // Clicks a toolbar button; a preview window it opens is read, pictured
  // under $ETQ_SCREENSHOT_DIR as `shotName` when given, and closed. Any
  // other modal window is closed unread.
  Shown clickAndRead(QToolButton* button, const QString& shotName = QString()) {
    Shown shown;
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (acted || !modal || !modal->isVisible()) return;
      acted = true;
      if (auto* preview = qobject_cast<TF_Preview*>(modal)) {
        EXPECT_TRUE(test::waitUntil([&] { return !preview->ppViewer1->generating(); }, 20000));
        shown.title = preview->windowTitle();
        shown.pages = preview->ppViewer1->pageCount();
        if (const PageList* pages = preview->ppViewer1->pages(); pages && shown.pages > 0)
          shown.firstPage = test::joinedText(*pages, 0);
        if (!shotName.isEmpty()) saveShot(*preview, shotName);
      }
      modal->close();
    });
    poll.start();
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
  }

  // Answers the print dialog as `choose` says, counting its showings.
  void answerPrintDialog(std::function<int(QPrintDialog&)> choose) {
    setPrintDialogRunner([this, choose](QPrintDialog& dialog) {
      ++m_dialogs;
      m_dialogOptions = dialog.options();
      return choose(dialog);
    });
  }
  // The user picks a PDF file in the dialog and prints.
  void printToFile(const std::string& path) {
    answerPrintDialog([path](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(QString::fromStdString(path));
      return int(QDialog::Accepted);
    });
  }

  void saveShot(QWidget& window, const QString& name) {
    if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR"))
      window.grab().save(QString::fromLocal8Bit(dir) + "/" + name + "-" +
                         QString::fromStdString(test::engineName(GetParam())) + ".png");
  }

  Database m_db{"Data_Base"};
  std::unique_ptr<TF_ExpotarEtiquetasSisAtakLeiautes> m_window;
  std::vector<std::string> m_errors;
  int m_dialogs = 0;
  QAbstractPrintDialog::PrintDialogOptions m_dialogOptions;
  test::TempDir m_dir;
};

TEST_P(LeiautesWindow, OpensWith203PosicoesCheckedInOneRowUnderTheToolbar) {
  EXPECT_EQ(w().windowTitle(), QString::fromUtf8("Exportar Etiquetas  Expedidas - Leiautes"));
  EXPECT_EQ(w().LBL_Leiaute->text(), "Leiautes");
  EXPECT_EQ(w().RB_LeiauteTessaron->text(), "Tessaron ERP");
  EXPECT_EQ(w().RB_Leiaute203->text(), QString::fromUtf8("203 Posições"));
  EXPECT_EQ(w().RB_Leiaute127->text(), QString::fromUtf8("127 Posições"));
  EXPECT_TRUE(w().B_Visualiza->isVisible());
  EXPECT_TRUE(w().B_Imprime->isVisible());
  EXPECT_FALSE(w().B_Exportar->isVisible());
  EXPECT_FALSE(w().B_Envia->isVisible());

  // One row, left to right, each whole inside the window and below the
  // toolbar.
  const int toolbarBottom = w().Panel_ToolBar->geometry().bottom();
  QWidget* row[] = {w().LBL_Leiaute, w().RB_LeiauteTessaron, w().RB_Leiaute203, w().RB_Leiaute127};
  int right = 0;
  for (QWidget* c : row) {
    const QRect place(c->mapTo(&w(), QPoint(0, 0)), c->size());
    EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_TRUE(w().rect().contains(place)) << c->objectName().toStdString();
    EXPECT_GT(place.top(), toolbarBottom) << c->objectName().toStdString();
    EXPECT_LE(std::abs(place.center().y() - w().LBL_Leiaute->mapTo(&w(), QPoint(0, 0)).y() -
                       w().LBL_Leiaute->height() / 2),
              2)
        << c->objectName().toStdString();
    EXPECT_GE(place.left(), right) << c->objectName().toStdString();
    right = place.right();
    if (auto* rb = qobject_cast<QRadioButton*>(c)) {
      EXPECT_GE(rb->width(), rb->sizeHint().width()) << "caption cut";
    }
  }
  saveShot(w(), "leiautes-window");

  // The query is open with the pipeline's one field.
  ASSERT_TRUE(w().q_layout.active());
  EXPECT_EQ(w().q_layout.fieldNames().size(), w().ppBDEPipeline1.fields.size());
  EXPECT_EQ(w().q_layout.fieldIndex(w().ppBDEPipeline1.fields.front()), 0);
  EXPECT_EQ(w().ppRelLayout.pipeline, &w().q_layout);

  // The radio buttons are one group; a new opening starts from 203 again.
  check("RB_Leiaute127");
  EXPECT_FALSE(w().RB_Leiaute203->isChecked());
  EXPECT_FALSE(w().RB_LeiauteTessaron->isChecked());
  open();
  EXPECT_TRUE(w().RB_Leiaute203->isChecked());
  EXPECT_FALSE(w().RB_Leiaute127->isChecked());
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

// The base form translates its toolbar; the window keeps its own caption.
TEST_P(LeiautesWindow, TheCaptionStaysWhenTheLanguageChanges) {
  LangDispatcher languages;
  w().setLanguageDispatcher(&languages);
  languages.setActiveLanguage(3);
  EXPECT_EQ(w().B_Visualiza->text(), "&View");
  EXPECT_EQ(w().windowTitle(), QString::fromUtf8("Exportar Etiquetas  Expedidas - Leiautes"));
  w().setLanguageDispatcher(nullptr);
}

TEST_P(LeiautesWindow, VisualizaShowsTheCheckedLayoutOnTheScreen) {
  for (const LayoutCase& c : kLayouts) {
    check(c.radio);
    const Shown shown =
        clickAndRead(w().B_Visualiza, QString("leiautes-preview-") + c.radio + "-page1");
    EXPECT_EQ(shown.title, QString::fromUtf8("Visualização")) << c.radio;
    EXPECT_EQ(shown.pages, c.pages) << c.radio;
    EXPECT_TRUE(shown.firstPage.startsWith(QString::fromUtf8("Leiaute Importação de Produtos")))
        << c.radio;
    EXPECT_TRUE(shown.firstPage.contains(QString::fromUtf8(c.sizeLine))) << c.radio;
  }
  EXPECT_EQ(m_dialogs, 0);
  EXPECT_TRUE(w().isVisible());
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

// Both buttons pass the base form's guard: a click that arrives while the
// preview shows is dropped.
TEST_P(LeiautesWindow, AClickWhileThePreviewShowsIsDropped) {
  printToFile(m_dir / "durante.pdf");
  int previews = 0;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
    if (!preview || !preview->isVisible()) return;
    if (++previews == 1) {
      w().B_Imprime->click();
      w().B_Visualiza->click();
    }
    preview->close();
  });
  poll.start();
  QTest::mouseClick(w().B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(m_dialogs, 0);
  EXPECT_FALSE(w().BotaoClicado);
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

// "&Imprime" offers a file in the print dialog; the file chosen there
// holds the checked layout's document, every page of it.
TEST_P(LeiautesWindow, ImprimePrintsTheCheckedLayoutToTheFileChosenInTheDialog) {
  for (const LayoutCase& c : kLayouts) {
    check(c.radio);
    const std::string path = m_dir / (std::string(c.radio) + ".pdf");
    printToFile(path);
    const Shown shown = clickAndRead(w().B_Imprime);
    EXPECT_EQ(shown.pages, 0) << c.radio << ": nothing on the screen";
    EXPECT_TRUE(m_dialogOptions.testFlag(QAbstractPrintDialog::PrintToFile)) << c.radio;
    EXPECT_TRUE(m_dialogOptions.testFlag(QAbstractPrintDialog::PrintPageRange)) << c.radio;
    ASSERT_TRUE(fs::exists(path)) << c.radio;
    EXPECT_EQ(test::pdfPageCount(path), c.pages) << c.radio;
    const std::string first = test::pdfRawText(path, 1, 1);
    EXPECT_EQ(first.rfind("Leiaute Importação de Produtos", 0), 0u) << first;
    EXPECT_NE(first.find(c.sizeLine), std::string::npos) << c.radio;
    const std::string last = test::pdfRawText(path, c.pages, c.pages);
    EXPECT_NE(last.find(c.lastText), std::string::npos) << c.radio << "\n" << last;
  }
  EXPECT_EQ(m_dialogs, 3);
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

// The device is set at every click: a printed document shows on the
// screen next time, and prints again after that.
TEST_P(LeiautesWindow, PrintingThenViewingShowsTheDocumentOnTheScreen) {
  check("RB_LeiauteTessaron");
  printToFile(m_dir / "impresso.pdf");
  clickAndRead(w().B_Imprime);
  ASSERT_EQ(m_dialogs, 1);
  EXPECT_EQ(test::pdfPageCount(m_dir / "impresso.pdf"), 3);

  // Printing to a file stays allowed for the preview's own print button.
  EXPECT_TRUE(w().ppRelLayout.allowPrintToFile);

  const Shown shown = clickAndRead(w().B_Visualiza);
  EXPECT_EQ(shown.pages, 3);
  EXPECT_EQ(m_dialogs, 1) << "viewing printed";
  EXPECT_EQ(w().ppRelLayout.device, OutputDevice::Screen);

  printToFile(m_dir / "de-novo.pdf");
  clickAndRead(w().B_Imprime);
  EXPECT_EQ(m_dialogs, 2);
  EXPECT_EQ(test::pdfPageCount(m_dir / "de-novo.pdf"), 3);
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

TEST_P(LeiautesWindow, ACancelledPrintDialogPrintsNothingAndTheWindowStays) {
  const std::string path = m_dir / "cancelado.pdf";
  answerPrintDialog([path](QPrintDialog& dialog) {
    // The user had picked a file, then cancelled.
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(QString::fromStdString(path));
    return int(QDialog::Rejected);
  });
  const Shown shown = clickAndRead(w().B_Imprime);
  EXPECT_EQ(m_dialogs, 1);
  EXPECT_EQ(shown.pages, 0);
  EXPECT_TRUE(test::fileNames(m_dir.path()).empty());
  EXPECT_TRUE(w().isVisible());
  EXPECT_TRUE(m_errors.empty()) << m_errors.front();
  // Still usable.
  EXPECT_EQ(clickAndRead(w().B_Visualiza).pages, 1);
}

// q_layout cannot be opened again (the database went away): the failure
// is reported, and neither button shows or prints anything.
TEST_P(LeiautesWindow, AFailingQueryShowsAndPrintsNothing) {
  m_db.close();
  m_db.setParams(
      GetParam() == test::TestEngine::Sqlite
          ? test::embeddedParams(m_dir / "gone")
          : std::vector<std::string>{"CONNINFO=" + test::postgresConninfo("etq_no_such_database")});
  printToFile(m_dir / "nada.pdf");
  for (QToolButton* button : {w().B_Visualiza, w().B_Imprime}) {
    check("RB_LeiauteTessaron");
    const size_t errorsBefore = m_errors.size();
    EXPECT_EQ(clickAndRead(button).pages, 0) << button->objectName().toStdString();
    EXPECT_EQ(m_errors.size(), errorsBefore + 1) << button->objectName().toStdString();
    check("RB_Leiaute203");  // a document without data still needs the query
    EXPECT_EQ(clickAndRead(button).pages, 0) << button->objectName().toStdString();
    EXPECT_EQ(m_errors.size(), errorsBefore + 2) << button->objectName().toStdString();
  }
  EXPECT_EQ(m_dialogs, 0);
  EXPECT_FALSE(fs::exists(m_dir / "nada.pdf"));
  EXPECT_TRUE(w().isVisible());
}

// The "127 Posições" document names the CNPJ the export writes, from the
// installation's settings; one the export refuses fails that document
// alone, when it is asked for.
TEST_P(LeiautesWindow, The127DocumentNamesTheInstallationsCnpj) {
  const struct {
    const char* cnpj;
    bool refused;
  } cases[] = {{"12.345.678/0001-90", false}, {"123", true}};
  for (const auto& c : cases) {
    const std::string config = m_dir / "etiquetas.conf";
    std::ofstream(config) << "export.cnpj_destinatario = " << c.cnpj << "\n";
    {
      ScopedEnv setting("ETIQUETAS_CONFIG", config);
      open();
    }
    m_errors.clear();
    check("RB_Leiaute127");
    const std::string path = m_dir / "127.pdf";
    fs::remove(path);
    printToFile(path);
    clickAndRead(w().B_Imprime);
    if (c.refused) {
      EXPECT_FALSE(fs::exists(path)) << c.cnpj;
      ASSERT_EQ(m_errors.size(), 1u) << c.cnpj;
      EXPECT_NE(m_errors.front().find(c.cnpj), std::string::npos) << m_errors.front();
      check("RB_Leiaute203");
      EXPECT_EQ(clickAndRead(w().B_Visualiza).pages, 1) << "the others stay available";
    } else {
      EXPECT_TRUE(m_errors.empty()) << m_errors.front();
      const std::string text = test::pdfRawText(path);
      EXPECT_NE(text.find(c.cnpj), std::string::npos) << text;
      EXPECT_EQ(text.find(kDefaultCnpjDestinatario), std::string::npos) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LeiautesWindow, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
