#include "errors/ModuleSecrets.h"

#include <cstdlib>

#include "base/Errors.h"
#include "data/DataModule.h"
#include "engine/EmbeddedFolder.h"

namespace etq {

void registerModuleSecrets(const TDataModule_Library& dataModule) {
  registerSecret(dataModule.settings.password);
  registerSecret(dataModule.settings.rolePassword);
  registerSecret(dataModule.Database1.param("PASSWORD").value_or(""));
  // The host enabled the role of the session it hands over with a password
  // of its own, which reaches the module only this way.
  if (const char* hostRolePassword = std::getenv(kRolePasswordVariable))
    registerSecret(hostRolePassword);
}

}  // namespace etq
