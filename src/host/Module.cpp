#include "host/Module.h"

#include <QDialog>
#include <QEventLoop>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "app/WidgetLayer.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "data/DataModule.h"
#include "data/InstallationSettings.h"
#include "data/Lookups.h"
#include "data/SessionHandoff.h"
#include "errors/Erro.h"
#include "errors/ModuleSecrets.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/SingleForm5.h"
#include "search/PesquisaGlobal.h"
#include "search/PesquisaGlobal2.h"
#include "search/PesquisaGlobal5.h"
#include "search/PesquisaGlobal5Report.h"
#include "services/ModuleContracts.h"
#include "text/FormatSettings.h"

namespace etq {

QWidget* F_ExpotarEtiquetasSisAtak = nullptr;

namespace {

constexpr const char* kClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";
constexpr int kMaxClockDifferenceSeconds = 3 * 3600;

bool g_started = false;
bool g_released = false;

module::WindowFactory& exportWindowFactory() {
  static module::WindowFactory factory;
  return factory;
}

// Clears the module-wide name, then destroys the object.
template <typename T>
void release(std::unique_ptr<T>& owner, T*& name) {
  name = nullptr;
  owner.reset();
}

// The long-lived objects that LibExit releases, and their one owner. The
// module-wide names (F_PesquisaGlobal, DataModule_Library, ...) only point
// at them. The report search goes with the application object instead.
struct LongLived {
  std::unique_ptr<TF_PesquisaGlobal> search;
  std::unique_ptr<TF_PesquisaGlobal2> search2;
  std::unique_ptr<TF_PesquisaGlobal5> search5;
  std::unique_ptr<TF_Erro> erro;
  std::unique_ptr<TDataModule_Library> dataModule;

  // The searches in their order, the error dialog, then the data module
  // they read from.
  ~LongLived() {
    release(search, F_PesquisaGlobal);
    release(search2, F_PesquisaGlobal2);
    release(search5, F_PesquisaGlobal5);
    release(erro, F_Erro);
    release(dataModule, DataModule_Library);
  }
};

// Function-local: the module starts up at load, before this file's globals
// would be constructed. A plain pointer, released only by LibExit or the
// unload: a static owner would delete the windows at process exit, after
// the host's QApplication may be gone.
LongLived*& longLived() {
  static LongLived* objects = nullptr;
  return objects;
}

void releaseLongLived() {
  delete longLived();
  longLived() = nullptr;
}

// Set when the process ends with the module still loaded. exit() runs the
// handlers registered with atexit, then the libraries' finalisers, by when
// Qt has finalised itself; dlclose runs the module's finaliser first.
bool g_processEnding = false;

void noteProcessEnding() { g_processEnding = true; }

void watchProcessEnd() {
  static const bool watching = std::atexit(noteProcessEnding) == 0;
  (void)watching;
}

// More than 3 hours apart, compared in whole seconds: exactly 3 hours passes.
bool clocksAgree(double server, double local) {
  const long long seconds = std::llround((server - local) * 86400.0);
  return std::llabs(seconds) <= kMaxClockDifferenceSeconds;
}

void showModally(QWidget* form) {
  if (auto* dialog = qobject_cast<QDialog*>(form)) {
    dialog->exec();
    return;
  }
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
  QEventLoop loop;
  while (form->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// A window whose show step failed has not opened; its failure has been
// shown to the user already, and goes back to the host as the call's.
void failIfNotOpened(QWidget* form) {
  const auto* single = qobject_cast<TF_Single_Form5*>(form);
  if (!single || !single->openingFailure()) return;
  try {
    std::rethrow_exception(single->openingFailure());
  } catch (const SilentAbort&) {
    throw Error("The export window did not open");
  } catch (const std::exception& e) {
    throw Error(std::string("The export window did not open: ") + e.what());
  }
}

}  // namespace

void MostraExportacao(QWidget* form, bool modal) {
  if (!modal) {
    std::unique_ptr<QWidget> owned(form);
    form->show();
    failIfNotOpened(form);
    ModuleApplication::instance().keepWindow(owned.release());
    return;
  }
  const std::unique_ptr<QWidget> owned(form);  // destroyed before returning, whatever happens
  const double server = DataHoraServidor();
  const double local = localNow();
  if (!clocksAgree(server, local)) {
    showMessage(QString::fromUtf8(kClockWarning), MessageKind::Warning);
    return;
  }
  showModally(form);
  failIfNotOpened(form);
}

namespace module {

void setExportWindowFactory(WindowFactory factory) { exportWindowFactory() = std::move(factory); }

void startUp() {
  // The service contracts are registered first, as the static
  // initialisation of their modules would have done.
  services::registerModuleContracts();
  watchProcessEnd();
  ModuleApplication& app = ModuleApplication::instance();
  app.ensureQtApplication();
  WidgetLayer::startUp();
  // The long-lived objects, in their order. The report search goes with
  // the application object; the others are released by LibExit.
  auto objects = std::make_unique<LongLived>();
  F_PesquisaGlobal = (objects->search = std::make_unique<TF_PesquisaGlobal>()).get();
  F_PesquisaGlobal2 = (objects->search2 = std::make_unique<TF_PesquisaGlobal2>()).get();
  F_PesquisaGlobal5 = (objects->search5 = std::make_unique<TF_PesquisaGlobal5>()).get();
  F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
  app.keepWindow(F_PesquisaGlobal5Report);
  F_Erro = (objects->erro = std::make_unique<TF_Erro>()).get();
  DataModule_Library = (objects->dataModule = std::make_unique<TDataModule_Library>(
                            InstallationSettings::load(), app.owner()))
                           .get();
  registerModuleSecrets(*DataModule_Library);
  releaseLongLived();
  longLived() = objects.release();
  formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
  g_started = true;
  g_released = false;
}

void dbSync(NativeHandle hostHandle) {
  if (g_released) throw Error("The module was released (LibExit)");
  ModuleApplication::instance().ensureQtApplication();
  installErrorDialog();
  if (!DataModule_Library) throw Error("The module did not start");
  handOffSession(*DataModule_Library, hostHandle);
  registerModuleSecrets(*DataModule_Library);  // the host's parameters may carry a password
}

void openExportWindow(bool modal) {
  if (g_released) throw Error("The module was released (LibExit)");
  QWidget* window = exportWindowFactory() ? exportWindowFactory()()
                                          : createForm<TF_ExpotarEtiquetasSisAtak>().release();
  F_ExpotarEtiquetasSisAtak = window;
  QObject::connect(window, &QObject::destroyed, [window] {
    if (F_ExpotarEtiquetasSisAtak == window) F_ExpotarEtiquetasSisAtak = nullptr;
  });
  MostraExportacao(window, modal);
}

void libExit() {
  if (g_released) return;
  releaseLongLived();
  WidgetLayer::finalize();
  g_released = true;
}

void unload() noexcept {
  if (!g_started) return;
  g_started = false;
  if (WidgetLayer::finalizationPending()) {
    std::fprintf(stderr, "%s\n", WidgetLayer::pendingFinalizationMessage());
    std::fflush(stderr);
  }
  // The process is ending: its windows, and Qt itself, are past releasing.
  if (g_processEnding) return;
  if (WidgetLayer::finalizationPending()) libExit();
  // The data module is also a child of the application object's owner:
  // it goes first, so that it is deleted once.
  releaseLongLived();
  ModuleApplication::destroyInstance();
}

bool released() { return g_released; }

}  // namespace module
}  // namespace etq
