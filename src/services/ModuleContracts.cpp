#include "services/ModuleContracts.h"

namespace etq::services {

namespace {

struct Runtime {
  ContractSet contracts;
  soap::TInvokableClassRegistry invokable;
  soap::TRemotableTypeRegistry types;
};

// Function-local: registration runs from the load-time start-up, before
// this file's globals would be constructed.
Runtime& runtime() {
  static Runtime r;
  return r;
}

}  // namespace

void registerModuleContracts() {
  Runtime& r = runtime();
  if (r.invokable.closed()) return;
  // Closed even when a registration fails: a half-filled registry must not
  // be filled again on top.
  struct Close {
    Runtime& r;
    ~Close() {
      r.invokable.close();
      r.types.close();
    }
  } close{r};
  r.contracts.registerAll(r.invokable, r.types);
}

const soap::TInvokableClassRegistry& InvRegistry() { return runtime().invokable; }
const soap::TRemotableTypeRegistry& RemClassRegistry() { return runtime().types; }
const ContractSet& moduleContracts() { return runtime().contracts; }

}  // namespace etq::services
