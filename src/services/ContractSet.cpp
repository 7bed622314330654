#include "services/ContractSet.h"

#include "services/ContractParser.h"
#include "services/ContractResolver.h"
#include "services/TypeReach.h"

namespace etq::services {

ContractSet::ContractSet(const std::vector<ContractFile>& files) : m_model(parseContracts(files)) {
  resolveContracts(m_model);
  std::vector<std::vector<bool>> registered = registeredTypes(m_model);
  for (size_t m = 0; m < m_model.modules.size(); ++m)
    m_modules.push_back(
        std::make_unique<ContractModule>(m_model, m_model.modules[m], std::move(registered[m])));
}

const ContractModule* ContractSet::findModule(std::string_view name) const {
  for (const auto& m : m_modules)
    if (m->name() == name) return m.get();
  return nullptr;
}

void ContractSet::registerAll(Registrar& registrar) const {
  for (const auto& m : m_modules) m->registerWith(registrar);
}

void ContractSet::registerAll(soap::TInvokableClassRegistry& invokable,
                              soap::TRemotableTypeRegistry& types) const {
  RegistriesRegistrar registrar(invokable, types);
  registerAll(registrar);
}

}  // namespace etq::services
