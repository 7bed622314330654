#pragma once

#include "services/ContractSet.h"
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services {

// The module's own SOAP run time. The contract modules register with it
// once, when the module loads, before anything else of the start-up; then
// its registries are closed and only answer queries. Not shared with the
// host. Load-thread only during registration; read-only afterwards.
void registerModuleContracts();

const soap::TInvokableClassRegistry& InvRegistry();
const soap::TRemotableTypeRegistry& RemClassRegistry();
// The contract modules whose descriptors the registries refer to.
const ContractSet& moduleContracts();

}  // namespace etq::services
