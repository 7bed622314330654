// The module's C entry points. No failure crosses them: each goes back to
// the host, kept for EtqLastError and written to standard error. None is
// shown from inside an entry point: the host decides how to tell its user,
// and may have nobody to answer a box.
#include <string>

#include "base/Errors.h"
#include "etiquetas/etiquetas.h"
#include "host/EntryPoint.h"
#include "host/Module.h"

namespace {

using etq::module::guardEntryPoint;

__attribute__((constructor)) void onLoad() {
  guardEntryPoint([] { etq::module::startUp(); });
}

__attribute__((destructor)) void onUnload() { etq::module::unload(); }

}  // namespace

extern "C" {

ETIQUETAS_EXPORT void DBSync(int32_t, const etq_db_handle* DatabaseHandle, int32_t) {
  guardEntryPoint([&] {
    etq::NativeHandle handle;
    if (DatabaseHandle) {
      // Any other value would have its connection used as a sqlite3*.
      if (DatabaseHandle->engine != ETQ_ENGINE_SQLITE &&
          DatabaseHandle->engine != ETQ_ENGINE_POSTGRES)
        throw etq::Error("The database handle names an unknown engine (" +
                         std::to_string(DatabaseHandle->engine) + ")");
      handle.engine = DatabaseHandle->engine == ETQ_ENGINE_POSTGRES ? etq::EngineKind::Postgres
                                                                    : etq::EngineKind::Sqlite;
      handle.handle = DatabaseHandle->connection;
    }
    etq::module::dbSync(handle);
  });
}

ETIQUETAS_EXPORT void Ex_F_ExpotarEtiquetasExpedidas(int32_t, bool Modal) {
  guardEntryPoint([&] { etq::module::openExportWindow(Modal); });
}

ETIQUETAS_EXPORT void LibExit(void) {
  guardEntryPoint([] { etq::module::libExit(); });
}

ETIQUETAS_EXPORT const char* EtqLastError(void) { return etq::module::lastErrorText(); }

}  // extern "C"
