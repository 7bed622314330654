#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/ContractModel.h"
#include "services/ContractModule.h"
#include "services/Registrar.h"

namespace etq::services {

// The contract data files compiled into the program, in registration order.
const std::vector<ContractFile>& embeddedContractFiles();

// Every contract module, built from the contract data: parsed, resolved,
// each module's types reached and named, its descriptors made. Registering
// it is a separate step, so the same contracts can go to the module's
// registries or be recorded.
class ContractSet {
 public:
  // The files are read during construction only.
  explicit ContractSet(const std::vector<ContractFile>& files = embeddedContractFiles());
  // The modules refer into the model: neither moves.
  ContractSet(const ContractSet&) = delete;
  ContractSet& operator=(const ContractSet&) = delete;

  const ContractModel& model() const { return m_model; }
  // In registration order.
  const std::vector<std::unique_ptr<ContractModule>>& modules() const { return m_modules; }
  const ContractModule* findModule(std::string_view name) const;

  void registerAll(Registrar& registrar) const;
  void registerAll(soap::TInvokableClassRegistry& invokable,
                   soap::TRemotableTypeRegistry& types) const;

 private:
  ContractModel m_model;
  std::vector<std::unique_ptr<ContractModule>> m_modules;
};

}  // namespace etq::services
