/*
 * Drives the TF_Erro error dialog through the application's exception handler and checks what the
 * user sees and copies. Tests throw a failure from a guarded event handler with failInHandler,
 * answer each modal window through modalsDuring, read the memo, the technical text and the
 * clipboard after the copy action, then close with OK. The cases cover translation lookup in
 * VELOR.ERRO_TRADUCAO and its failure, failures raised while the dialog is open, the keyboard and
 * context menu, masking of passwords, cutting very long messages, and the fixed layout and
 * colours. The parameterized suite runs once per test engine; the plain TEST cases build a dialog
 * or data module on their own.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "ErrorsFixture.h"
#include "base/Errors.h"
#include "data/DataModule.h"
#include "data/QtTranslation.h"
#include "errors/Erro.h"
#include "errors/ErrorTranslation.h"
#include "errors/ModuleSecrets.h"
#include "text/Utf8Text.h"

namespace etq {
namespace {

using test::ErrorsFixture;
using test::modalsDuring;

// What the dialog held while it was shown, and the clipboard after "Copiar
// informações técnicas".
struct Shown {
  QString memo;
  QString technical;
  QString clipboard;
};

// Captures one Shown per dialog, in the order they appeared.
std::vector<Shown> dialogsDuring(const std::function<void()>& action) {
  std::vector<Shown> shown;
  modalsDuring(action, [&](QWidget* w) {
    auto* dialog = qobject_cast<TF_Erro*>(w);
    // Any other window is recorded as a failure and closed, since modalsDuring needs each answer
    // to close its window.
    if (!dialog) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      w->close();
      return;
    }
    // Cleared first, so a copy action that writes nothing leaves an empty text rather than a
    // leftover from an earlier dialog.
    QGuiApplication::clipboard()->clear();
    dialog->Copiarinformaestcnicas1->trigger();
    shown.push_back({dialog->Memo1->toPlainText(), dialog->sMensagemTecnica,
                     QGuiApplication::clipboard()->text()});
    // Clicking OK closes the dialog, as modalsDuring requires.
    dialog->SpeedButton1->click();
  });
  return shown;
}

// Secrets registered by a test are forgotten before the base teardown, so masking never carries
// into the next test.
class ErrorDialog : public ErrorsFixture {
 protected:
  void TearDown() override {
    forgetSecrets();
    ErrorsFixture::TearDown();
  }
};

TEST_P(ErrorDialog, ShowsTheServersWordsAndCopiesBothTexts) {
  // Maps a fragment to the text shown: a raw message holding ORA-00001 is shown as this sentence.
  translate("ORA-00001", "Registro já cadastrado.");
  const std::string raw = "ORA-00001: unique constraint (VELOR.PK_EMPRESA) violated";
  const auto shown = dialogsDuring([&] { failInHandler(raw); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].memo, u("Registro já cadastrado."));
  EXPECT_EQ(shown[0].technical, QString::fromStdString(raw));
  // Clipboard layout with CR LF line ends: shown-message header, memo text, two blank lines,
  // technical header, raw text.
  EXPECT_EQ(shown[0].clipboard, u("****** Mensagem Exibida ******\r\n"
                                  "Registro já cadastrado.\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "****** Mensagem Técnica ******\r\n"
                                  "ORA-00001: unique constraint (VELOR.PK_EMPRESA) violated\r\n"));
}

TEST_P(ErrorDialog, TheSecondOfTwoFailuresShowsItsOwnTranslationAndRawText) {
  translate("ORA-00001", "Registro já cadastrado.");
  translate("ORA-02292", "Este registro possui dependentes.");
  const auto shown = dialogsDuring([&] {
    failInHandler("ORA-00001: first");
    // The newline in the raw text becomes CR LF in the copy, as the expected clipboard below
    // shows.
    failInHandler("ORA-02292: second\nStatement: DELETE FROM VELOR_FIS.EMPRESA");
  });
  ASSERT_EQ(shown.size(), 2u);
  // Checking the second entry proves the dialog does not keep the first failure's translation.
  EXPECT_EQ(shown[1].memo, u("Este registro possui dependentes."));
  EXPECT_EQ(shown[1].clipboard, u("****** Mensagem Exibida ******\r\n"
                                  "Este registro possui dependentes.\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "****** Mensagem Técnica ******\r\n"
                                  "ORA-02292: second\r\n"
                                  "Statement: DELETE FROM VELOR_FIS.EMPRESA\r\n"));
}

// A failure while the dialog is open (a timer's, say) waits for it to close.
TEST_P(ErrorDialog, AFailureWhileTheDialogIsOpenIsShownAfterIt) {
  std::vector<QString> memos;
  int shown = 0;
  // The second failure is raised inside the first dialog's answer, before OK; it opens no nested
  // dialog but is shown after the first closes, so the answer runs twice.
  modalsDuring([&] { failInHandler("first failure"); },
               [&](QWidget*) {
                 memos.push_back(m_dialog->Memo1->toPlainText());
                 if (++shown == 1) failInHandler("second failure");
                 m_dialog->SpeedButton1->click();
               });
  ASSERT_EQ(memos.size(), 2u);
  EXPECT_NE(memos[0].indexOf("first failure"), -1);
  EXPECT_NE(memos[1].indexOf("second failure"), -1);
}

// Either Enter key: the main one and the keypad's.
TEST_P(ErrorDialog, EnterClosesItWithOk) {
  // Return is the main Enter key; Key_Enter with KeypadModifier is how Qt reports the keypad's.
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
    QWidget* focused = nullptr;
    const auto names =
        modalsDuring([&] { failInHandler("ORA-00942: table or view does not exist"); },
                     [&](QWidget* w) {
                       focused = QApplication::focusWidget();
                       // Sent to whatever holds the focus, falling back to the dialog, so the real
                       // focus path is tested.
                       QTest::keyClick(focused ? focused : w, key, modifiers);
                     });
    // Exactly one modal, named F_Erro; the key code is printed on failure.
    ASSERT_EQ(names, std::vector<QString>{"F_Erro"}) << key;
    // The read-only memo holds the focus, yet Enter still accepts the dialog.
    EXPECT_EQ(focused, m_dialog->Memo1);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
  }
}

// Whatever the user right-clicks, the message, the pictures or the
// button, the dialog's menu opens.
TEST_P(ErrorDialog, TheContextMenuOpensAnywhereOnTheDialog) {
  std::vector<std::string> without;
  modalsDuring([&] { failInHandler("ORA-00942: table or view does not exist"); },
               [&](QWidget*) {
                 // Points are in each widget's own coordinates; Image1 spans the whole dialog, so
                 // two points on it reach both the left band and the white area.
                 const std::pair<QWidget*, QPoint> places[] = {
                     {m_dialog->Memo1->viewport(), QPoint(20, 10)},
                     {m_dialog->Image1, QPoint(40, 100)},  // the band down the left
                     {m_dialog->Image1, QPoint(300, 30)},  // the white ground
                     {m_dialog->Image2, QPoint(26, 28)},
                     {m_dialog->SpeedButton1, QPoint(50, 12)},
                 };
                 for (const auto& [widget, at] : places) {
                   // A mouse-reason context menu event with local and global positions, delivered
                   // straight to the widget.
                   QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
                   QApplication::sendEvent(widget, &click);
                   if (!m_dialog->PopupMenu1->isVisible())
                     without.push_back(widget->objectName().toStdString());
                   // Hidden before the next place, so each check starts with the menu closed.
                   m_dialog->PopupMenu1->hide();
                 }
                 m_dialog->SpeedButton1->click();
               });
  EXPECT_TRUE(without.empty()) << "no menu over " << without.front();
}

// The message is read-only: it shows no blinking text cursor, which would
// invite typing. Without text, a caret would be the only ink in it.
TEST_P(ErrorDialog, TheMessageShowsNoTextCursor) {
  // Stays -1 if the answer never runs, so the final check also fails when no dialog opened.
  int framesWithInk = -1;
  modalsDuring([&] { failInHandler("ORA-00942: table or view does not exist"); },
               [&](QWidget*) {
                 QPlainTextEdit* memo = m_dialog->Memo1;
                 // With the memo empty, any dark pixel in its viewport can only be the caret.
                 memo->setPlainText(QString());
                 ASSERT_EQ(QApplication::focusWidget(), memo);
                 framesWithInk = 0;
                 // Over more than one blink of the caret.
                 for (int frame = 0; frame < 5; ++frame) {
                   const QImage shot = memo->viewport()->grab().toImage();
                   bool ink = false;
                   for (int y = 0; y < shot.height() && !ink; ++y)
                     for (int x = 0; x < shot.width() && !ink; ++x)
                       ink = shot.pixelColor(x, y).lightness() < 200;
                   framesWithInk += ink;
                   // Five grabs 150 ms apart span 600 ms from the first to the last.
                   QTest::qWait(150);
                 }
                 m_dialog->SpeedButton1->click();
               });
  EXPECT_EQ(framesWithInk, 0);
}

// The menu names the key as keyboards label it, in the user's language too.
TEST(ErrorDialogMenu, FecharNamesTheEnterKey) {
  QtTranslation qt;
  for (const char* language : {"English", "Portuguese"}) {
    // The language is changed for the whole application, so the test ends by setting English back.
    qt.setLanguage(language);
    TF_Erro dialog;
    // shortcut() is the first of Fechar's shortcuts, Key_Enter; NativeText names it in the current
    // language, which must still read Enter.
    EXPECT_EQ(dialog.Fechar1->shortcut().toString(QKeySequence::NativeText), "Enter") << language;
  }
  qt.setLanguage("English");
}

// Only the exact upper-case marker means an accounting error.
TEST_P(ErrorDialog, TheMarkerInLowerCaseGetsTheDialog) {
  // Seeds one pending row so the test can check afterwards that it was left alone.
  addPending(1, "2024-03-05 00:00:00", "NF SAIDA", "000000001", "Conta inexistente.");
  // The lower-case marker is a plain translation fragment, so the usual dialog shows this text.
  translate("ctb_online", "Aviso da contabilização.");
  const auto shown = dialogsDuring([&] { failInHandler("ORA-20001: ctb_online falhou"); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].memo, u("Aviso da contabilização."));
  EXPECT_EQ(pendingCount(), 1);  // no inconsistency session ran
}

// The translation query fails: the user still gets the raw message, and
// the technical text says why it is not translated.
TEST_P(ErrorDialog, AFailingTranslationShowsTheRawMessage) {
  // Two ways the lookup can fail: the translation table is dropped, or m_db is reopened with the
  // embedded driver at a path that does not exist. Neither is undone, so the second applies on top
  // of the first.
  const std::pair<const char*, std::function<void()>> breakages[] = {
      {"the function fails", [&] { run("DROP TABLE VELOR.ERRO_TRADUCAO"); }},
      {"the server is gone",
       [&] {
         m_db.close();
         m_db.setDriverName("SQLITE");
         m_db.setParams({"PATH=/nonexistent/etiquetas-db"});
       }},
  };
  for (const auto& [what, breakIt] : breakages) {
    SCOPED_TRACE(what);
    breakIt();
    const std::string raw = "ORA-00001: unique constraint violated";
    const auto shown = dialogsDuring([&] { failInHandler(raw); });
    ASSERT_EQ(shown.size(), 1u);
    // With no translation, the memo shows the raw message unchanged.
    EXPECT_EQ(shown[0].memo, QString::fromStdString(raw));
    EXPECT_TRUE(shown[0].technical.startsWith(QString::fromStdString(raw)));
    // The technical text starts with the raw message and then gives the reason the lookup failed.
    EXPECT_NE(shown[0].technical.indexOf(u("A mensagem não pôde ser traduzida: ")), -1);
  }
}

TEST_P(ErrorDialog, NoPasswordReachesTheDialogOrTheClipboard) {
  // Registered secrets are masked wherever they appear, even outside any key=value form, as the
  // first one in the raw text shows.
  registerSecret("Tr0ub4dor&3");
  registerSecret("R0le-Pw9");
  const std::string raw =
      "could not connect to server: Tr0ub4dor&3 refused for host=db password='x y' user=velor\n"
      "Statement: SET ROLE VELOR_USER IDENTIFIED BY R0le-Pw9;";
  const auto shown = dialogsDuring([&] { failInHandler(raw); });
  ASSERT_EQ(shown.size(), 1u);
  // All three texts are checked; the quoted value with a space must go whole, not only its first
  // word.
  for (const QString& text : {shown[0].memo, shown[0].technical, shown[0].clipboard}) {
    EXPECT_EQ(text.indexOf("Tr0ub4dor"), -1) << text.toStdString();
    EXPECT_EQ(text.indexOf("R0le-Pw9"), -1) << text.toStdString();
    EXPECT_EQ(text.indexOf("x y"), -1) << text.toStdString();
  }
  // The message is still there, secrets masked.
  EXPECT_NE(shown[0].clipboard.indexOf("could not connect to server: *** refused"), -1)
      << shown[0].clipboard.toStdString();
}

// The usual forms a server or a driver writes a secret in: none reaches
// what the user sees or copies.
TEST_P(ErrorDialog, NoSecretInACommonFormReachesTheDialogOrTheClipboard) {
  // Key=value, JSON, query-string, Portuguese and next-line forms; none of these values is
  // registered, so only the pattern rules can mask them.
  const char* forms[] = {
      "ODBC: pwd=hunter2;uid=u",
      "config: password: hunter2",
      "body {\"password\":\"hunter2\"}",
      "falha senha=hunter2 recusada",
      "Detalhe: password=\nhunter2\nStatement: SELECT 1 FROM DUAL",
      "token=hunter2&next=1",
  };
  for (const char* raw : forms) {
    SCOPED_TRACE(raw);
    const auto shown = dialogsDuring([&] { failInHandler(raw); });
    ASSERT_EQ(shown.size(), 1u);
    for (const QString& text : {shown[0].memo, shown[0].technical, shown[0].clipboard})
      EXPECT_EQ(text.indexOf("hunter2"), -1) << text.toStdString();
    // Each form must leave a *** mark in the copy, so a secret removed without a marker also
    // fails.
    EXPECT_NE(shown[0].clipboard.indexOf("***"), -1) << shown[0].clipboard.toStdString();
  }
}

// A message of any length opens the dialog at once because the part shown
// is bounded (laying out megabytes froze the window): it is cut with a word
// of where the rest is, and the clipboard keeps it whole.
TEST_P(ErrorDialog, AHugeMessageIsShownBoundedAndCopiedWhole) {
  // 10 MiB of x between an error code and a trailing 'end', so a cut keeps the start and loses
  // 'end' from the memo.
  const std::string raw = "ORA-20001: " + std::string(10 * 1024 * 1024, 'x') + "end";
  std::vector<Shown> shown;
  modalsDuring([&] { failInHandler(raw); },
               [&](QWidget* w) {
                 auto* dialog = qobject_cast<TF_Erro*>(w);
                 ASSERT_NE(dialog, nullptr);
                 dialog->Copiarinformaestcnicas1->trigger();
                 shown.push_back({dialog->Memo1->toPlainText(), dialog->sMensagemTecnica,
                                  QGuiApplication::clipboard()->text()});
                 dialog->SpeedButton1->click();
               });
  ASSERT_EQ(shown.size(), 1u);
  // kShownLimit plus 200 characters of room for the note saying how much is left and where to find
  // it.
  EXPECT_LE(shown[0].memo.size(), static_cast<qsizetype>(kShownLimit + 200));
  EXPECT_NE(shown[0].memo.indexOf(u("Copiar informações técnicas")), -1);
  // The technical text keeps the whole message, through its last word.
  EXPECT_TRUE(shown[0].technical.endsWith("end"));
  // At least the raw length, because headers and CR LF are added around it.
  EXPECT_GE(shown[0].clipboard.size(), static_cast<qsizetype>(raw.size()));
}

// Counts characters, not bytes: 'çãõé-abc' has 8, so a limit of 3 keeps 'çãõ' and reports 5 more,
// though each accented letter takes two UTF-8 bytes. A text at or under the limit, like ten digits
// at 10, comes back unchanged.
TEST(ShownForDisplay, CutsBetweenCharactersAndSaysHowMuchIsLeft) {
  EXPECT_EQ(shownForDisplay("curto", 10), "curto");
  EXPECT_EQ(shownForDisplay("0123456789", 10), "0123456789");
  const std::string cut = shownForDisplay("çãõé-abc", 3);
  EXPECT_EQ(cut.rfind("çãõ\n\n[... 5 caracteres a mais.", 0), 0u) << cut;
  EXPECT_NE(cut.find("Copiar informações técnicas"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorDialog, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// The passwords the module knows: the installation's and the host's.
TEST(ModuleSecrets, TheConfiguredAndHandedOverPasswordsAreMasked) {
  InstallationSettings settings = InstallationSettings::parse("", "test");
  settings.password = "Conn3ct-Pw";
  settings.rolePassword = "R0LESECRET29";
  TDataModule_Library dataModule(settings);
  dataModule.Database1.setParams({"USER NAME=velor", "PASSWORD=H0st Pw"});
  // Gathers the installation password, the role password and the PASSWORD parameter of the
  // module's database; the value holding a space is masked whole.
  registerModuleSecrets(dataModule);
  EXPECT_EQ(redactSecrets("a Conn3ct-Pw b R0LESECRET29 c H0st Pw d"), "a *** b *** c *** d");
  // Forgotten at the end, so these passwords do not mask text in later tests.
  forgetSecrets();
}

TEST(ErrorDialogLook, ABorderlessWhiteDialogWithTheMessageAsItsOnlyControl) {
  TF_Erro dialog;
  // The dialog has a fixed size, and its children have fixed rectangles checked below.
  EXPECT_EQ(dialog.size(), QSize(479, 208));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(dialog.windowTitle(), "Mensagem");
  EXPECT_EQ(dialog.Memo1->geometry(), QRect(159, 71, 305, 90));
  EXPECT_TRUE(dialog.Memo1->isReadOnly());
  EXPECT_EQ(dialog.Memo1->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(dialog.Memo1->palette().color(QPalette::Text), QColor(0, 0, 0x80));
  EXPECT_EQ(dialog.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
  EXPECT_EQ(dialog.SpeedButton1->text(), "&OK");
  EXPECT_TRUE(dialog.SpeedButton1->font().bold());
  EXPECT_EQ(dialog.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(dialog.Image2->geometry(), QRect(164, 14, 53, 57));
  EXPECT_EQ(dialog.Image1->geometry(), QRect(0, 0, 479, 208));
  // Only direct children that accept focus are checked, and each must be the memo, so OK never
  // takes the focus.
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (child->focusPolicy() == Qt::NoFocus || child->parentWidget() != &dialog) continue;
    EXPECT_EQ(child, dialog.Memo1) << child->objectName().toStdString() << " takes the focus";
  }
  const QList<QAction*> items = dialog.PopupMenu1->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), u("Copiar informações técnicas"));
  EXPECT_EQ(items[1]->text(), "Fechar");
  // Both Enter keys close the dialog through Fechar, the keypad's first.
  EXPECT_EQ(items[1]->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));

  dialog.Memo1->setPlainText(u("Registro já cadastrado. Verifique os dados informados."));
  const QImage picture = dialog.grab().toImage();
  test::keepScreenshot(&dialog, "error-dialog");
  // The icon is red, the band down the left navy, the message's ground white.
  const QColor icon = picture.pixelColor(164 + 26, 14 + 12);  // above the cross
  EXPECT_GT(icon.red(), 150);
  EXPECT_LT(icon.green(), 120);
  const QColor band = picture.pixelColor(20, 20);
  // Navy here means blue at least 50 above red.
  EXPECT_GT(band.blue(), band.red() + 50);
  // Inside the memo's rectangle (x 159 to 463, y 71 to 160) near its lower right, where the short
  // message leaves no text.
  EXPECT_EQ(picture.pixelColor(459, 150), QColor(Qt::white));
  // "OK" reads as a button: a frame sets it off the white ground.
  const QRect ok = dialog.SpeedButton1->geometry();
  // Each edge midpoint must be darker than lightness 220, so a frame shows on all four sides.
  for (const QPoint edge :
       {QPoint(ok.left(), ok.center().y()), QPoint(ok.right(), ok.center().y()),
        QPoint(ok.center().x(), ok.top()), QPoint(ok.center().x(), ok.bottom())})
    EXPECT_LT(picture.pixelColor(edge).lightness(), 220) << edge.x() << "," << edge.y();
}

}  // namespace
}  // namespace etq
