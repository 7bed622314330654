/*
 * Tests how LangDispatcher and Localizer change the texts Qt shows on its own widgets. shownTexts
 * builds a Yes/No message box and a save dialog on every call, so it reads whatever translators
 * are active at that moment. A dispatcher's translations last only as long as it does. Entries
 * from a loaded translation file win over the dispatcher's language for the texts they cover, and
 * every other text still follows the dispatcher.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <fstream>

#include "TempDir.h"
#include "data/LangDispatcher.h"
#include "data/Localizer.h"

namespace etq {
namespace {

// What the standard buttons and the save dialog of the module say.
struct QtTexts {
  QString yes, no, saveAs;
  bool operator==(const QtTexts&) const = default;
};

// Lets gtest print both sides of a failed comparison in readable form.
void PrintTo(const QtTexts& t, std::ostream* os) {
  *os << '{' << t.yes.toStdString() << ", " << t.no.toStdString() << ", " << t.saveAs.toStdString()
      << '}';
}

QtTexts shownTexts() {
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  QFileDialog save;
  // Save mode makes the dialog's title the "Save As" text.
  save.setAcceptMode(QFileDialog::AcceptSave);
  return {box.button(QMessageBox::Yes)->text().remove('&'),
          box.button(QMessageBox::No)->text().remove('&'), save.windowTitle()};
}

const QtTexts kPortuguese{"Sim", "Não", "Salvar como"};
const QtTexts kSpanish{"Sí", "No", "Guardar como"};
const QtTexts kEnglish{"Yes", "No", "Save As"};

// Language 1 is Portuguese, 2 Spanish and 3 English, while 0 and 4 fall back to Portuguese. Once
// the dispatcher is destroyed, the untranslated texts return.
TEST(QtTexts, FollowTheSessionsLanguage) {
  const QtTexts untranslated = shownTexts();
  {
    LangDispatcher dispatcher;
    EXPECT_EQ(shownTexts(), kPortuguese) << "Portuguese until the session says otherwise";
    struct Case {
      int language;
      QtTexts texts;
    };
    const Case cases[] = {{2, kSpanish}, {3, kEnglish},    {1, kPortuguese},
                          {3, kEnglish}, {0, kPortuguese}, {4, kPortuguese}};
    for (const Case& c : cases) {
      dispatcher.setActiveLanguage(c.language);
      EXPECT_EQ(shownTexts(), c.texts) << "language " << c.language;
    }
  }
  EXPECT_EQ(shownTexts(), untranslated) << "the dispatcher takes Qt's texts with it";
}

TEST(QtTexts, TheTranslationFileKeepsTheLastWordAcrossChanges) {
  test::TempDir dir;
  const std::string path = dir / "traducaodevexpress.ini";
  std::ofstream(path) << "[English]\n[Português]\nQPlatformTheme|&No=&Não, obrigado\n";
  // The file's entry is for Qt's "&No" text under the QPlatformTheme context; index 1 picks its
  // second section, "[Português]".
  LangDispatcher dispatcher;  // created before the file is loaded, as in the data module
  Localizer file;
  ASSERT_TRUE(file.loadFile(QString::fromStdString(path)));
  file.selectLanguage(1);
  file.activate();
  // The dispatcher switches to Spanish after the file has been activated, yet the file's "No"
  // still wins.
  dispatcher.setActiveLanguage(2);
  const QtTexts texts = shownTexts();
  EXPECT_EQ(texts.no, "Não, obrigado");
  EXPECT_EQ(texts.yes, "Sí") << "what the file does not cover comes from Qt, in Spanish";
  file.deactivate();
}

TEST(QtTexts, TheDemosTranslationFileGivesThePortugueseEditMenu) {
  Localizer file;
  // DEMO_TRANSLATION is the demo's translation file. languages() lists its sections in file order,
  // so index 1 is Portuguese.
  ASSERT_TRUE(file.loadFile(DEMO_TRANSLATION));
  EXPECT_EQ(file.languages(), (QStringList{"English", "Português", "Español"}));
  EXPECT_EQ(file.selectLanguage(1), 1);
  file.activate();
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "Co&lar");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "Salvar como");
  file.deactivate();
}

}  // namespace
}  // namespace etq
