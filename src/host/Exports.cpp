// The module's C entry points. No failure crosses them: each goes back to
// the host, kept for EtqLastError and written to standard error. None is
// shown from inside an entry point: the host decides how to tell its user,
// and may have nobody to answer a box.
#include <QDialog>
#include <cstdio>
#include <string>

#include "engine/Errors.h"
#include "etiquetas/etiquetas.h"
#include "host/Module.h"

namespace {

// Function-local: the load-time start-up runs before this file's globals
// would be constructed.
std::string& lastError() {
  static std::string text;
  return text;
}

template <typename Body>
void entryPoint(Body body) noexcept {
  lastError().clear();
  try {
    body();
  } catch (const std::exception& e) {
    lastError() = etq::redactSecrets(e.what());
    std::fprintf(stderr, "etiquetas: %s\n", lastError().c_str());
    std::fflush(stderr);
  } catch (...) {
    lastError() = "unknown failure";
  }
}

__attribute__((constructor)) void onLoad() {
  entryPoint([] { etq::module::startUp(); });
}

__attribute__((destructor)) void onUnload() { etq::module::unload(); }

}  // namespace

extern "C" {

ETIQUETAS_EXPORT void DBSync(int32_t, const etq_db_handle* DatabaseHandle, int32_t) {
  entryPoint([&] {
    etq::NativeHandle handle;
    if (DatabaseHandle) {
      handle.engine = DatabaseHandle->engine == ETQ_ENGINE_POSTGRES ? etq::EngineKind::Postgres
                                                                    : etq::EngineKind::Sqlite;
      handle.handle = DatabaseHandle->connection;
    }
    etq::module::dbSync(handle);
  });
}

ETIQUETAS_EXPORT void Ex_F_ExpotarEtiquetasExpedidas(int32_t, bool Modal) {
  entryPoint([&] { etq::module::openExportWindow(Modal); });
}

ETIQUETAS_EXPORT void LibExit(void) {
  entryPoint([] { etq::module::libExit(); });
}

ETIQUETAS_EXPORT const char* EtqLastError(void) { return lastError().c_str(); }

}  // extern "C"
