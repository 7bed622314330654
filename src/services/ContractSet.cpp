/*
 * Builds one ContractModule per compiled module table and forwards lookups and registration to
 * them in table order. The modules refer to m_tables, which is why the set can't move. Members are
 * destroyed in reverse order: modules first, then the tables, and m_keep last.
 */
#include "services/ContractSet.h"

namespace etq::services {

ContractSet::ContractSet() : ContractSet(compiled::builtInContracts()) {}

ContractSet::ContractSet(const compiled::Contracts& tables, std::shared_ptr<const void> keep)
    : m_keep(std::move(keep)), m_tables(tables) {
  m_modules.reserve(m_tables.modules.size());
  for (const compiled::Module& m : m_tables.modules)
    m_modules.push_back(std::make_unique<ContractModule>(m_tables, m));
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
  // The registrar adapter lives only for this call.
  RegistriesRegistrar registrar(invokable, types);
  registerAll(registrar);
}

}  // namespace etq::services
