// The module's message boxes as the host's user sees them: titled by the
// module for their kind in the session's language (never the host
// program's name), wide enough for that title, and a file failure told in
// that language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "ModalDriver.h"
#include "app/Messages.h"
#include "base/FileError.h"
#include "data/DataModule.h"
#include "data/LangDispatcher.h"

namespace etq {
namespace {

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int width = 0;
};

// Runs `show`, answering the box it shows, and tells what it showed; with
// ETQ_SCREENSHOT_DIR set, saves its picture as `picture`.png.
ShownBox shownBy(const std::function<void()>& show, const char* picture = nullptr) {
  ShownBox shown;
  test::whenModalAppears([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = {box->windowTitle(), box->text(), box->icon(), box->width()};
    const char* folder = std::getenv("ETQ_SCREENSHOT_DIR");
    if (picture && folder)
      box->grab().save(QString::fromLocal8Bit(folder) + "/" + picture + ".png");
    test::press(modal, box->button(QMessageBox::No) ? "&No" : "OK");
  });
  show();
  return shown;
}

// The data module as DBSync leaves it in a host whose program name is the
// application's name.
class ModuleMessages : public testing::Test {
 protected:
  void SetUp() override {
    QApplication::setApplicationDisplayName(QStringLiteral("etiquetas-host"));
    m_dataModule =
        std::make_unique<TDataModule_Library>(InstallationSettings::parse("", "messages-test"));
    DataModule_Library = m_dataModule.get();
  }
  void TearDown() override {
    DataModule_Library = nullptr;
    QApplication::setApplicationDisplayName(QString());
  }
  void speak(int language) { m_dataModule->siLangDispatcher_Main->setActiveLanguage(language); }

  std::unique_ptr<TDataModule_Library> m_dataModule;
};

TEST_F(ModuleMessages, BoxesAreTitledForTheirKindInTheSessionsLanguage) {
  const struct {
    int language;
    MessageKind kind;
    const char* title;
  } cases[] = {
      {1, MessageKind::Warning, "Aviso"},
      {1, MessageKind::Information, "Informação"},
      {1, MessageKind::Error, "Erro"},
      {2, MessageKind::Warning, "Advertencia"},
      {2, MessageKind::Information, "Información"},
      {3, MessageKind::Warning, "Warning"},
      {3, MessageKind::Information, "Information"},
      {9, MessageKind::Warning, "Aviso"},  // outside the three: Portuguese
  };
  for (const auto& c : cases) {
    speak(c.language);
    const ShownBox shown = shownBy([&] { showMessage(QStringLiteral("Texto"), c.kind); });
    EXPECT_EQ(shown.title, QString::fromUtf8(c.title)) << c.language;
    EXPECT_EQ(shown.icon, messageIcon(c.kind)) << c.language;
  }
  speak(2);
  EXPECT_EQ(shownBy([] { confirm(QStringLiteral("¿Seguro?")); }).title,
            QString::fromUtf8("Confirmación"));
  // Before DBSync there is no session: Portuguese.
  DataModule_Library = nullptr;
  EXPECT_EQ(shownBy([] { showMessage(QStringLiteral("Texto"), MessageKind::Warning); }).title,
            "Aviso");
}

TEST_F(ModuleMessages, AFileFailureIsAWarningNamingTheFileAndTheCause) {
  const FileError failure(FileAction::Create, "/srv/relatorios/lista.xlsx", EACCES);
  speak(1);
  ShownBox shown = shownBy([&] { showFileFailure(failure); }, "file-failure-message");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_EQ(shown.title, "Aviso");
  EXPECT_EQ(shown.text,
            QString::fromUtf8("Não foi possível criar o arquivo:\n"
                              "/srv/relatorios/lista.xlsx\n\nMotivo: Permissão negada."));
  speak(2);
  shown = shownBy([&] { showFileFailure(failure); });
  EXPECT_EQ(shown.title, "Advertencia");
  EXPECT_EQ(shown.text,
            QString::fromUtf8("No se pudo crear el archivo:\n"
                              "/srv/relatorios/lista.xlsx\n\nMotivo: Permiso denegado."));
}

// A window manager draws the title in bold beside the window's icon and
// buttons; a short text must not leave it cut.
TEST_F(ModuleMessages, ABoxIsWideEnoughForItsTitle) {
  constexpr int kTitleBarRoom = 100;  // icon and buttons, at the least
  for (const char* title : {".:: Processo Concluído ::.", ".:: Advertência ::.", "Informação"}) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(title), QStringLiteral("Ok."),
                    QMessageBox::Ok);
    const ShownBox shown = shownBy([&] { execAnswerable(box); });
    QFont bold = box.font();
    bold.setBold(true);
    EXPECT_GE(shown.width, QFontMetrics(bold).horizontalAdvance(shown.title) + kTitleBarRoom)
        << title;
  }
}

}  // namespace
}  // namespace etq
