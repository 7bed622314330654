#pragma once

namespace etq {

class TDataModule_Library;

// Registers the passwords the module knows as secrets (see registerSecret):
// the installation's connection and role passwords, the "PASSWORD" of
// Database1's parameter list, which DBSync replaces with the host's, and
// the role password the host names in $ETIQUETAS_ROLE_PASSWORD (which
// etiquetas-host sets while it loads the module). Run at start-up and
// after every hand-off, so no message shows them.
void registerModuleSecrets(const TDataModule_Library& dataModule);

}  // namespace etq
