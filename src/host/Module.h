#pragma once

#include <QWidget>
#include <functional>

#include "engine/Database.h"

namespace etq {

// The module's life, in the order its exported functions drive it. The
// exports wrap these so no failure escapes; everything here may throw.
namespace module {

// At load: the widget layer's deferred start-up, the long-lived objects in
// their order, the short date format.
void startUp();
// DBSync: the application window, the error dialog as exception handler,
// the session hand-off.
void dbSync(NativeHandle hostHandle);
// Ex_F_ExpotarEtiquetasExpedidas.
void openExportWindow(bool modal);
// LibExit: releases the long-lived objects in their order, then the widget
// layer's finalisation.
void libExit();
// At unload: reports a missing LibExit and releases what is left.
void unload() noexcept;
bool released();

// Creates the window that Ex_F_ExpotarEtiquetasExpedidas shows.
using WindowFactory = std::function<QWidget*()>;
void setExportWindowFactory(WindowFactory factory);

}  // namespace module

// Shows an export window. Modal: first compares the server clock with the
// local one; more than 3 hours apart gives a warning and no window; either
// way the window is destroyed before returning. Modeless: shows it and
// returns; the application object releases it at unload. A window whose
// show step fails (its failure shown to the user through the application
// object) does not open: it is destroyed and this throws, so the host
// learns that the call failed.
void MostraExportacao(QWidget* form, bool modal);

// The most recent export window while it exists. (A plain pointer: the
// module starts up at load, before class-type globals are constructed.)
extern QWidget* F_ExpotarEtiquetasSisAtak;

}  // namespace etq
