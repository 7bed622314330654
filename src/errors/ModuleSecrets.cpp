#include "errors/ModuleSecrets.h"

#include "base/Errors.h"
#include "data/DataModule.h"

namespace etq {

void registerModuleSecrets(const TDataModule_Library& dataModule) {
  registerSecret(dataModule.settings.password);
  registerSecret(dataModule.settings.rolePassword);
  registerSecret(dataModule.Database1.param("PASSWORD").value_or(""));
}

}  // namespace etq
