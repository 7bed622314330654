#pragma once

#include <string>
#include <vector>

#include "services/ContractSet.h"
#include "services/RegistrationRecord.h"
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::test {

// The compiled-in contracts registered once per test program into
// registries of the test's own, with every call recorded.
struct RegisteredContracts {
  services::ContractSet contracts;
  soap::TInvokableClassRegistry invokable;
  soap::TRemotableTypeRegistry types;
  std::vector<services::RecordedCall> calls;

  RegisteredContracts();

  const soap::TInterfaceEntry& interfaceEntry(const std::string& name) const;
  // The entries of that namespace and XML name registered by one module.
  std::vector<const soap::TRemotableTypeEntry*> typeEntries(const std::string& module,
                                                            const std::string& uri,
                                                            const std::string& xmlName) const;
  // The class carrying the fields of a complex type as one module registered it.
  const soap::TRemotableClass& fieldClass(const std::string& module, const std::string& uri,
                                          const std::string& xmlName) const;
  std::vector<services::RecordedCall> callsOf(const std::string& module) const;
};

const RegisteredContracts& registeredContracts();

// The data-contract namespace of a CLR namespace.
std::string dataContract(const std::string& clr);
// That of the freight platform's web service types.
inline const std::string kSgt = dataContract("SGT.WebService");

// The freight platform's four contract modules.
const std::vector<std::string>& freightModules();
bool isFreight(std::string_view module);

// A recorded argument as text (numbers and booleans spelled out).
std::string argument(const services::RecordedCall& call, const std::string& name);

}  // namespace etq::test
