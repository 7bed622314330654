// The print base form as a user meets it: its toolbar in three languages,
// the click guard, Enter, and the printer set-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "Engines.h"
#include "ModalDriver.h"
#include "PreviewFixture.h"
#include "base/Errors.h"
#include "data/LangDispatcher.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "forms/SingleForm5.h"
#include "forms/SpeedButton.h"
#include "print/PrintForm5.h"
#include "print/PrintFormLanguage.h"
#include "print/PrintMessages.h"

namespace etq {
namespace {

// Each test gets its own form made by createForm. m_languages is declared before m_form, so it is
// built first and destroyed last, and it outlives the form that holds a pointer to it.
class PrintForm : public testing::Test {
 protected:
  // The dispatcher is attached before show(). The ASSERT waits for the window to be exposed,
  // because the isVisible, geometry and grab() checks need a window that is actually on screen.
  void SetUp() override {
    m_form->setLanguageDispatcher(&m_languages);
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
  }

  // The nine strings one language must show, as UTF-8 literals. Callers fill them by position, so
  // their order must match the brace lists in the tests.
  struct Texts {
    const char* caption;
    const char* visualiza;
    const char* imprime;
    const char* envia;
    const char* sair;
    const char* visualizaHint;
    const char* imprimeHint;
    const char* enviaHint;
    const char* sairHint;
  };
  // EXPECT rather than ASSERT lets one wrong language report every mismatched caption and hint at
  // once. fromUtf8 lets accented text such as "relatório" compare equal to the widget's QString.
  void expectTexts(const Texts& t) {
    TF_Print_Form5& w = *m_form;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(t.caption));
    EXPECT_EQ(w.B_Visualiza->text(), QString::fromUtf8(t.visualiza));
    EXPECT_EQ(w.B_Imprime->text(), QString::fromUtf8(t.imprime));
    EXPECT_EQ(w.B_Envia->text(), QString::fromUtf8(t.envia));
    EXPECT_EQ(w.B_Sair->text(), QString::fromUtf8(t.sair));
    EXPECT_EQ(w.B_Visualiza->toolTip(), QString::fromUtf8(t.visualizaHint));
    EXPECT_EQ(w.B_Imprime->toolTip(), QString::fromUtf8(t.imprimeHint));
    EXPECT_EQ(w.B_Envia->toolTip(), QString::fromUtf8(t.enviaHint));
    EXPECT_EQ(w.B_Sair->toolTip(), QString::fromUtf8(t.sairHint));
  }

  LangDispatcher m_languages;
  std::unique_ptr<TF_Print_Form5> m_form = createForm<TF_Print_Form5>();
};

// B_Exportar and B_Envia are hidden but already have their captions. Equal minimum and maximum
// sizes mean the window cannot be resized, and the flags keep the system menu while dropping
// minimise and maximise.
TEST_F(PrintForm, HasTheToolbarAndTheFixedBorderOfAReportWindow) {
  TF_Print_Form5& w = *m_form;
  EXPECT_TRUE(w.B_Visualiza->isVisible());
  EXPECT_TRUE(w.B_Imprime->isVisible());
  EXPECT_TRUE(w.B_Sair->isVisible());
  EXPECT_FALSE(w.B_Exportar->isVisible());
  EXPECT_FALSE(w.B_Envia->isVisible());
  EXPECT_EQ(w.B_Exportar->text(), "E&xportar");
  EXPECT_EQ(w.B_Exportar->toolTip(), "Exportar");
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed border";
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  QImage picture = w.grab().toImage();
  EXPECT_FALSE(picture.isNull());
  // The screenshot is written only when ETQ_SCREENSHOT_DIR is set; the folder name is decoded with
  // the local 8-bit encoding.
  if (const char* folder = std::getenv("ETQ_SCREENSHOT_DIR"))
    picture.save(QString::fromLocal8Bit(folder) + "/print-form-toolbar.png");

  QTest::mouseClick(w.B_Sair, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(PrintForm, OpensCentredOnTheScreen) {
  const QRect screen = m_form->screen()->availableGeometry();
  // A window frame, where the platform draws one, may shift it a little.
  const QPoint offset = m_form->geometry().center() - screen.center();
  // availableGeometry leaves out panels and taskbars. A tolerance of 8 in Manhattan length
  // accepts, for example, an offset of (3, 4), whose length is 7.
  EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
}

// Language 1 is in force before any switch. Spanish (2) keeps "&Imprime" and "&Envia" as its
// captions, and index 7 falls back to the language-1 texts.
TEST_F(PrintForm, CaptionsAndHintsFollowTheModulesLanguage) {
  expectTexts({"Relatorio", "&Visualiza", "&Imprime", "&Envia", "&Sair",
               "Exibir o relatório em vídeo", "Imprimir o relatório", "Enviar E-mail",
               "Fechar a janela"});
  m_languages.setActiveLanguage(2);
  expectTexts({"Reporte", "&Ver", "&Imprime", "&Envia", "&Salir", "Vea el informe en video",
               "Imprimir el informe", "Enviar correo", "Cierre la ventana"});
  m_languages.setActiveLanguage(3);
  expectTexts({"Report", "&View", "&Print", "&Send", "E&xit", "View the report on video",
               "Print the report", "Send E-mail", "Close the window"});
  // An index outside the three shows the first language.
  m_languages.setActiveLanguage(7);
  expectTexts({"Relatorio", "&Visualiza", "&Imprime", "&Envia", "&Sair",
               "Exibir o relatório em vídeo", "Imprimir o relatório", "Enviar E-mail",
               "Fechar a janela"});
}

// Each language gets its own confirmation box. The callback reads the title and the Yes/No
// captions while the box is up, then presses a button, so printMessage returns QMessageBox::No.
TEST_F(PrintForm, StandardMessageBoxesSpeakTheLanguageToo) {
  const struct {
    int language;
    const char* title;
    const char* yes;
    const char* no;
  } cases[] = {{1, "Confirmação", "&Sim", "&Não"},
               {2, "Confirmación", "&Sí", "&No"},
               {3, "Confirm", "&Yes", "&No"}};
  for (const auto& c : cases) {
    m_languages.setActiveLanguage(c.language);
    QString title, yes, no;
    // whenModalAppears must be registered before printMessage, which blocks in the box's event
    // loop until the callback presses a button. An ASSERT inside the lambda leaves only the
    // lambda.
    test::whenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      yes = box->button(QMessageBox::Yes)->text();
      no = box->button(QMessageBox::No)->text();
      test::press(modal, "&No");
    });
    const auto answer = printMessage(*m_form->siLang_F_Print_Form5, "?", MessageKind::Confirmation,
                                     QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.language;
    EXPECT_EQ(yes, QString::fromUtf8(c.yes)) << c.language;
    EXPECT_EQ(no, QString::fromUtf8(c.no)) << c.language;
  }
}

// B_ConfiguraClick is called directly with B_Imprime as the sender. The PrintPageRange option is
// read while the dialog is up, and Cancel must close only the dialog.
TEST_F(PrintForm, ThePrinterSetUpIsTheFormsPrintDialogWithAPageRange) {
  QWidget* shown = nullptr;
  bool pageRange = false;
  test::whenModalAppears([&](QWidget* modal) {
    shown = modal;
    pageRange = m_form->PrintDialog1->testOption(QAbstractPrintDialog::PrintPageRange);
    test::press(modal, "Cancel");
  });
  m_form->B_ConfiguraClick(m_form->B_Imprime);
  EXPECT_EQ(shown, m_form->PrintDialog1);
  EXPECT_TRUE(pageRange);
  EXPECT_TRUE(m_form->isVisible()) << "cancelling leaves the window open";
}

// A window whose view button shows a message: the user can click the
// button again while the message waits.
class GuardedWindow : public TF_Print_Form5 {
 public:
  // Counts the calls that got past the guard; the tests compare it with the number of clicks sent.
  int views = 0;
  int prints = 0;
  // The sender of the last view call, showing which button the handler was called for.
  QObject* lastSender = nullptr;
  // Set when, at the moment the handler ran, no widget had focus or the focused widget lay outside
  // this window.
  bool focusLeft = false;
  // An optional hook run inside the view handler, used to keep the handler busy or to make it
  // throw.
  std::function<void()> whileViewing;

  void B_VisualizaClick(QObject* Sender) override {
    ++views;
    lastSender = Sender;
    // Focus is read on entry to the handler. TheFieldBeingEditedIsLeftFirst needs this to prove
    // that focus left the field being edited before the handler ran.
    focusLeft = QApplication::focusWidget() == nullptr || !isAncestorOf(focusWidget());
    if (whileViewing) whileViewing();
  }
  // Only counts, so a print click that slips past the guard shows up as prints > 0.
  void B_ImprimeClick(QObject*) override { ++prints; }
};

// BotaoClicado must be true while the view handler runs. Clicks on either button that arrive
// during that time are dropped, and the flag is cleared once the handler returns.
TEST(PrintFormGuard, ASecondClickWhileTheHandlerRunsIsDropped) {
  auto w = createForm<GuardedWindow>();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->whileViewing = [&] {
    EXPECT_TRUE(w->BotaoClicado);
    // Only the first view waits, so an unguarded window fails, not hangs.
    if (w->views == 1) showMessage("Gerando...", MessageKind::Information, w.get());
  };
  // The second clicks arrive from inside the message's loop (a click
  // queued before the message showed is delivered there).
  bool clickedMeanwhile = false;
  // The callback runs inside the message's loop while the first view call is still on the stack,
  // so these two clicks meet a set guard.
  test::whenModalAppears([&](QWidget* modal) {
    clickButton(*w->B_Visualiza);
    clickButton(*w->B_Imprime);
    clickedMeanwhile = true;
    test::press(modal);
  });
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  // Without this, a message that never appeared would leave the counts below proving nothing.
  ASSERT_TRUE(clickedMeanwhile);
  EXPECT_EQ(w->views, 1);
  EXPECT_EQ(w->prints, 0) << "one guard for both buttons";
  EXPECT_EQ(w->lastSender, w->B_Visualiza);
  EXPECT_FALSE(w->BotaoClicado);

  // With the hook cleared the handler returns at once, so each of the next clicks finds the guard
  // released: views goes to 2 and prints to 1.
  w->whileViewing = nullptr;
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  QTest::mouseClick(w->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(w->views, 2);
  EXPECT_EQ(w->prints, 1);
}

// CaughtErrors collects, while it lives, the messages that reach the error handler.
TEST(PrintFormGuard, AFailingHandlerReleasesTheGuardAndReachesTheErrorHandler) {
  auto w = createForm<GuardedWindow>();
  // The throw comes after ++views in B_VisualizaClick, so the failed click still counts, and the
  // retry brings views to 2.
  w->whileViewing = [] { throw Error("falhou"); };
  test::CaughtErrors errors;
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_EQ(errors.messages()[0], "falhou");
  EXPECT_FALSE(w->BotaoClicado);
  w->whileViewing = nullptr;
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(w->views, 2);
}

// The window must be active, because hasFocus() is true only for a widget in the active window.
TEST(PrintFormGuard, TheFieldBeingEditedIsLeftFirst) {
  auto w = createForm<GuardedWindow>();
  auto* edit = new QLineEdit(w.get());
  w->dockLayout()->addWidget(edit);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  EXPECT_TRUE(w->focusLeft);
}

// Uses make_unique instead of createForm and sets the OnClick handlers before calling FormCreate
// itself. The test expects each button's click to reach its own handler, with the button as the
// sender.
TEST(PrintFormGuard, ALayoutMayBindOtherHandlers) {
  auto w = std::make_unique<TF_Print_Form5>();
  QObject* viewedBy = nullptr;
  QObject* printedBy = nullptr;
  // The documentation window binds both buttons to one handler.
  w->B_VisualizaOnClick = [&](QObject* sender) { viewedBy = sender; };
  w->B_ImprimeOnClick = w->B_VisualizaOnClick;
  // This replaces the copy made just above, so B_Imprime ends up with a handler of its own.
  w->B_ImprimeOnClick = [&](QObject* sender) { printedBy = sender; };
  w->FormCreate();
  QTest::mouseClick(w->B_Visualiza, Qt::LeftButton);
  QTest::mouseClick(w->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(viewedBy, w->B_Visualiza);
  EXPECT_EQ(printedBy, w->B_Imprime);
}

// The four widgets are added to the dock layout in focus order: single-line field, grid, memo,
// single-line field. The form owns them as their parent. The fixed 400x400 size leaves room for
// all of them, and the active window lets focus checks work.
class PrintFormKeys : public testing::Test {
 protected:
  void SetUp() override {
    first = new QLineEdit(m_form.get());
    grid = new DataGrid(m_form.get());
    memo = new QPlainTextEdit(m_form.get());
    last = new QLineEdit(m_form.get());
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(grid),
                       static_cast<QWidget*>(memo), static_cast<QWidget*>(last)})
      m_form->dockLayout()->addWidget(w);
    m_form->setFixedSize(400, 400);
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
  }

  std::unique_ptr<TF_Print_Form5> m_form = createForm<TF_Print_Form5>();
  QLineEdit* first;
  DataGrid* grid;
  QPlainTextEdit* memo;
  QLineEdit* last;
};

// Enter in a single-line field moves focus on and inserts nothing. In a memo it inserts a line
// break and keeps focus: "a", Enter, "b" gives "a\nb".
TEST_F(PrintFormKeys, EnterMovesOnButNotInAGridOrAMemo) {
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_TRUE(grid->hasFocus()) << "a single-line field passes the focus on";
  EXPECT_EQ(first->text(), "");

  memo->setFocus();
  QTest::keyClicks(memo, "a");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "b");
  EXPECT_TRUE(memo->hasFocus());
  EXPECT_EQ(memo->toPlainText(), "a\nb");
}

// A three-column row (A, B, C) from a fresh SQLite database gives the grid columns to step through
// with Enter.
TEST_F(PrintFormKeys, EnterInAGridGoesToTheNextColumnAndWraps) {
  test::FreshDatabase fresh(test::TestEngine::Sqlite);
  Database db("PRINT_FORM_KEYS");
  fresh.configure(db);
  Query q(db);
  q.setSql("SELECT 1 A, 2 B, 3 C FROM DUAL");
  q.open();
  grid->setQuery(&q);
  grid->refresh();
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  std::vector<int> columns;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(grid, Qt::Key_Return);
    columns.push_back(grid->currentColumn());
  }
  // Starting from column 0, each Enter moves one column on, and the third wraps from column 2 back
  // to 0.
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(grid->hasFocus());
  // The local q is destroyed before the fixture's form, so the grid is detached from it first.
  grid->setQuery(nullptr);
}

}  // namespace
}  // namespace etq
