#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/CompiledContracts.h"
#include "services/ContractModule.h"
#include "services/Registrar.h"

namespace etq::services {

// Every contract module, with its descriptors, built from compiled tables.
// Registering is a separate step, so the same contracts can go to the
// module's registries or be recorded.
class ContractSet {
 public:
  // The module's own contracts, compiled when it was built.
  ContractSet();
  // Contracts compiled elsewhere; `keep` keeps their tables alive.
  explicit ContractSet(const compiled::Contracts& tables, std::shared_ptr<const void> keep = {});
  // The modules refer to the tables: neither moves.
  ContractSet(const ContractSet&) = delete;
  ContractSet& operator=(const ContractSet&) = delete;

  const compiled::Contracts& tables() const { return m_tables; }
  // In registration order.
  const std::vector<std::unique_ptr<ContractModule>>& modules() const { return m_modules; }
  const ContractModule* findModule(std::string_view name) const;

  void registerAll(Registrar& registrar) const;
  void registerAll(soap::TInvokableClassRegistry& invokable,
                   soap::TRemotableTypeRegistry& types) const;

 private:
  std::shared_ptr<const void> m_keep;
  compiled::Contracts m_tables;
  std::vector<std::unique_ptr<ContractModule>> m_modules;
};

}  // namespace etq::services
