/*
 * Runs the contracts command. It registers the set's contracts through a RecordingRegistrar placed
 * over a registrar for two fresh registries. It then prints either the recorded calls as JSON or a
 * summary per module. The summary joins three sources: the set's compiled tables, which address a
 * module's interfaces, methods and types as index ranges; the invokable registry's entry for each
 * interface; and counts of the recorded calls by module and call name.
 */
#include "ContractsCommand.h"

#include <iostream>
#include <map>

#include "services/ContractSet.h"
#include "services/RegistrationJson.h"
#include "services/RegistrationRecord.h"

namespace etq::cli {
namespace {

using services::ContractModule;
using services::RecordedCall;

// Counts of one module's recorded registration calls.
struct ModuleCounts {
  std::map<std::string, int> calls;  // by operation name
  int total = 0;
};

std::map<std::string, ModuleCounts> countCalls(const std::vector<RecordedCall>& calls) {
  std::map<std::string, ModuleCounts> counts;
  for (const RecordedCall& c : calls) {
    // operator[] creates the module and call entries on first sight, starting at 0.
    ++counts[c.module].calls[c.call];
    ++counts[c.module].total;
  }
  return counts;
}

void printInterface(std::ostream& out, const services::compiled::Contracts& tables,
                    const services::compiled::Interface& i, const soap::TInterfaceEntry& entry) {
  size_t listed = 0, paramEntries = 0;
  // An interface's methods are the slice of the shared method table that starts at firstMethod and
  // holds methodCount entries.
  for (size_t m = i.firstMethod; m < i.firstMethod + i.methodCount; ++m)
    listed += tables.methods[m].paramsListed ? 1 : 0;
  for (const soap::TMethodEntry& m : entry.methods) paramEntries += m.params.size();
  // An entry without an InvokeOption is printed as "RPC (default)".
  out << "  " << tables.text(i.name) << "  " << entry.Namespace << "  encoding \""
      << entry.WSDLEncoding << "\"  "
      << (entry.InvokeOption ? soap::invokeOptionName(*entry.InvokeOption) : "RPC (default)")
      << "\n    " << i.methodCount << " operations (parameters listed for " << listed << "), "
      << entry.methods.size() << " method entries, " << paramEntries << " parameter entries\n";
}

void printTypes(std::ostream& out, const services::compiled::Contracts& tables,
                const ContractModule& module, const ModuleCounts& counts) {
  size_t classes = 0, complete = 0, enums = 0, valued = 0;
  const services::compiled::Module& m = module.table();
  for (size_t t = m.firstType; t < m.firstType + m.typeCount; ++t) {
    const services::compiled::Type& type = tables.types[t];
    if (type.kind == services::compiled::Kind::Class) {
      ++classes;
      complete += type.complete ? 1 : 0;
    } else if (type.kind == services::compiled::Kind::Enumeration) {
      ++enums;
      valued += type.count ? 1 : 0;
    }
  }
  // A call name the module never made counts as 0.
  auto count = [&](const char* call) {
    const auto at = counts.calls.find(call);
    return at == counts.calls.end() ? 0 : at->second;
  };
  out << "  types: " << count("RegisterXSClass") << " class registrations (" << classes
      << " complex types, fields listed for " << complete << "), " << enums
      << " enumerations (values listed for " << valued << "), "
      << count("RegisterXSInfo") - static_cast<int>(enums) << " array registrations, "
      << count("RegisterExternalPropName") << " external property names\n";
}

void printSummary(std::ostream& out, const services::ContractSet& set,
                  const soap::TInvokableClassRegistry& invokable,
                  const std::vector<RecordedCall>& calls) {
  const auto counts = countCalls(calls);
  const services::compiled::Contracts& tables = set.tables();
  for (const auto& module : set.modules()) {
    // at() throws std::out_of_range for a module with no recorded call, and main reports that as a
    // failure with status 1.
    const ModuleCounts& c = counts.at(std::string(module->name()));
    const services::compiled::Module& m = module->table();
    out << module->name() << ": " << m.interfaceCount
        << (m.interfaceCount == 1 ? " interface, " : " interfaces, ") << c.total
        << " registrations\n";
    for (size_t n = 0; n < m.interfaceCount; ++n)
      printInterface(out, tables, tables.interfaces[m.firstInterface + n],
                     *invokable.find(*module->interfaces()[n]));
    printTypes(out, tables, *module, c);
  }
  out << calls.size() << " registrations in all\n";
}

}  // namespace

int contracts(Arguments& args) {
  const bool json = args.flag("json");
  args.finish();
  // registerAll must run before either output: printSummary reads the invokable registry, and the
  // JSON reads the type registry, both of which the registration fills.
  const services::ContractSet set;
  soap::TInvokableClassRegistry invokable;
  soap::TRemotableTypeRegistry types;
  services::RegistriesRegistrar registries(invokable, types);
  services::RecordingRegistrar recorder(registries);
  set.registerAll(recorder);
  if (json)
    std::cout << services::registrationCallsJson(recorder.calls(), types);
  else
    printSummary(std::cout, set, invokable, recorder.calls());
  return 0;
}

}  // namespace etq::cli
