#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/CompiledContracts.h"
#include "services/Registrar.h"
#include "soap/TypeInfo.h"

namespace etq::services {

// One contract module: its own descriptors (interfaces, classes, array
// types, enumerations) for everything it registers, built from the compiled
// tables, and the registration itself. Owns the descriptors; their names
// are views of the tables, which must outlive them, as the descriptors must
// outlive the registries they go to.
class ContractModule {
 public:
  ContractModule(const compiled::Contracts& tables, const compiled::Module& module);
  ContractModule(const ContractModule&) = delete;
  ContractModule& operator=(const ContractModule&) = delete;

  std::string_view name() const { return m_tables.text(m_module.name); }
  const compiled::Module& table() const { return m_module; }

  // Registers, in order: each interface with its action, invoke option and
  // entries; then the types, each class followed by its properties'
  // external names and then by its element class.
  void registerWith(Registrar& registrar) const;

  const std::vector<std::unique_ptr<soap::TInterfaceType>>& interfaces() const {
    return m_interfaces;
  }
  const soap::TInterfaceType* findInterface(std::string_view name) const;
  // The module's types, in registration order: the class carrying the
  // fields (or the array type, or the enumeration), and its element
  // declaration (null when it has none).
  size_t typeCount() const { return m_type.size(); }
  const soap::TTypeInfo& typeInfo(size_t index) const { return *m_type[index]; }
  const soap::TTypeInfo* elementInfo(size_t index) const { return m_element[index]; }

 private:
  const compiled::Type& type(size_t index) const;
  const soap::TTypeInfo& info(compiled::Ref ref);
  const soap::TTypeInfo& arrayInfo(size_t index);
  void buildTypes();
  void buildInterfaces();
  void registerType(Registrar& r, size_t index) const;

  template <typename T, typename... Args>
  T& own(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    m_owned.push_back(std::move(made));
    return ref;
  }

  const compiled::Contracts& m_tables;
  const compiled::Module& m_module;
  std::vector<std::unique_ptr<soap::TTypeInfo>> m_owned;
  std::vector<const soap::TTypeInfo*> m_type;
  std::vector<const soap::TTypeInfo*> m_element;
  std::vector<std::unique_ptr<soap::TInterfaceType>> m_interfaces;
};

}  // namespace etq::services
