/*
 * Builds one shared set of registries by running every compiled-in contract registration once, and
 * gives tests lookups over the result. The constructor hands the struct's own invokable and type
 * registries to a RegistriesRegistrar, gives that to a RecordingRegistrar, lets the contract set
 * register into the recorder, and then keeps the recorded calls. The lookup helpers throw
 * std::runtime_error when nothing matches, so a test fails with a named message.
 * registeredContracts holds the instance as a function-local static, so registration runs once per
 * test program.
 */
#include "RegisteredContracts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace etq::test {

RegisteredContracts::RegisteredContracts() {
  services::RegistriesRegistrar registries(invokable, types);
  services::RecordingRegistrar recorder(registries);
  contracts.registerAll(recorder);
  // Read after registerAll returns, so the log covers the whole registration.
  calls = recorder.calls();
}

const soap::TInterfaceEntry& RegisteredContracts::interfaceEntry(const std::string& name) const {
  const soap::TInterfaceEntry* e = invokable.findByName(name);
  if (!e) throw std::runtime_error("no interface " + name);
  return *e;
}

std::vector<const soap::TRemotableTypeEntry*> RegisteredContracts::typeEntries(
    const std::string& module, const std::string& uri, const std::string& xmlName) const {
  std::vector<const soap::TRemotableTypeEntry*> out;
  // One namespace and XML name can hold entries from several modules; only those whose unit is the
  // given module are kept, in the order findXML yields them.
  for (const soap::TRemotableTypeEntry* e : types.findXML(uri, xmlName))
    if (e->Info->unitName() == module) out.push_back(e);
  return out;
}

const soap::TRemotableClass& RegisteredContracts::fieldClass(const std::string& module,
                                                             const std::string& uri,
                                                             const std::string& xmlName) const {
  // Returns the first class entry whose class has no parent, so a derived class registered under
  // the same XML name is skipped.
  for (const soap::TRemotableTypeEntry* e : typeEntries(module, uri, xmlName))
    if (e->Info->kind() == soap::TypeKind::Class &&
        !static_cast<const soap::TRemotableClass*>(e->Info)->parent())
      return static_cast<const soap::TRemotableClass&>(*e->Info);
  throw std::runtime_error(module + " registers no class " + xmlName + " in " + uri);
}

std::vector<services::RecordedCall> RegisteredContracts::callsOf(const std::string& module) const {
  std::vector<services::RecordedCall> out;
  for (const services::RecordedCall& c : calls)
    if (c.module == module) out.push_back(c);
  return out;
}

const RegisteredContracts& registeredContracts() {
  // Function-local static: built on the first call and shared by every test after it.
  static const RegisteredContracts registered;
  return registered;
}

std::string dataContract(const std::string& clr) {
  return "http://schemas.datacontract.org/2004/07/" + clr;
}

const std::vector<std::string>& freightModules() {
  static const std::vector<std::string> modules{"WSCTe", "WSMDFe", "WSNFe", "WSCargas"};
  return modules;
}

bool isFreight(std::string_view module) {
  const auto& m = freightModules();
  return std::find(m.begin(), m.end(), module) != m.end();
}

std::string argument(const services::RecordedCall& call, const std::string& name) {
  // The first argument with a matching key decides; any value that is neither a string nor an
  // unsigned is read as a bool.
  for (const auto& [key, value] : call.arguments) {
    if (key != name) continue;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* n = std::get_if<unsigned>(&value)) return std::to_string(*n);
    return std::get<bool>(value) ? "true" : "false";
  }
  // Reached only when no argument carries the name.
  throw std::runtime_error(call.call + " has no argument " + name);
}

}  // namespace etq::test
