#include "host/Module.h"

#include <QDialog>
#include <QEventLoop>
#include <cmath>
#include <cstdio>

#include "app/Messages.h"
#include "app/ModuleApplication.h"
#include "app/WidgetLayer.h"
#include "data/DataModule.h"
#include "data/InstallationSettings.h"
#include "data/Lookups.h"
#include "data/SessionHandoff.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "forms/FormatSettings.h"
#include "export/window/ExpotarEtiquetasSisAtak.h"
#include "search/PesquisaGlobal.h"
#include "search/PesquisaGlobal2.h"
#include "search/PesquisaGlobal5.h"
#include "search/PesquisaGlobal5Report.h"
#include "services/ModuleContracts.h"

namespace etq {

QWidget* F_ExpotarEtiquetasSisAtak = nullptr;

namespace {

constexpr const char* kClockWarning = "Data/hora do servidor é muito diferente do computador local.";
constexpr int kMaxClockDifferenceSeconds = 3 * 3600;

bool g_started = false;
bool g_released = false;

module::WindowFactory& exportWindowFactory() {
  static module::WindowFactory factory;
  return factory;
}

// Clear the module-wide reference, then destroy the object.
template <typename T>
void release(T*& reference) {
  T* object = reference;
  reference = nullptr;
  delete object;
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

}  // namespace

void MostraExportacao(QWidget* form, bool modal) {
  if (!modal) {
    ModuleApplication::instance().keepWindow(form);
    form->show();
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
}

namespace module {

void setExportWindowFactory(WindowFactory factory) { exportWindowFactory() = std::move(factory); }

void startUp() {
  // The service contracts are registered first, as the static
  // initialisation of their modules would have done.
  services::registerModuleContracts();
  ModuleApplication& app = ModuleApplication::instance();
  app.ensureQtApplication();
  WidgetLayer::startUp();
  // The long-lived objects, in their order. The report search goes with
  // the application object; the others are released by LibExit.
  F_PesquisaGlobal = new TF_PesquisaGlobal;
  F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
  F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
  F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
  app.keepWindow(F_PesquisaGlobal5Report);
  DataModule_Library = new TDataModule_Library(InstallationSettings::load(), app.owner());
  formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
  g_started = true;
  g_released = false;
}

void dbSync(NativeHandle hostHandle) {
  if (g_released) throw Error("The module was released (LibExit)");
  ModuleApplication::instance().ensureQtApplication();
  if (!DataModule_Library) throw Error("The module did not start");
  handOffSession(*DataModule_Library, hostHandle);
}

void openExportWindow(bool modal) {
  if (g_released) throw Error("The module was released (LibExit)");
  QWidget* window = exportWindowFactory()
                        ? exportWindowFactory()()
                        : createForm<TF_ExpotarEtiquetasSisAtak>().release();
  F_ExpotarEtiquetasSisAtak = window;
  QObject::connect(window, &QObject::destroyed, [window] {
    if (F_ExpotarEtiquetasSisAtak == window) F_ExpotarEtiquetasSisAtak = nullptr;
  });
  MostraExportacao(window, modal);
}

void libExit() {
  if (g_released) return;
  release(F_PesquisaGlobal);
  release(F_PesquisaGlobal2);
  release(F_PesquisaGlobal5);
  release(DataModule_Library);
  WidgetLayer::finalize();
  g_released = true;
}

void unload() noexcept {
  if (!g_started) return;
  if (WidgetLayer::finalizationPending()) {
    std::fprintf(stderr, "%s\n", WidgetLayer::pendingFinalizationMessage());
    std::fflush(stderr);
    libExit();
  }
  ModuleApplication::instance().shutdown();
  g_started = false;
}

bool released() { return g_released; }

}  // namespace module
}  // namespace etq
