#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ClassNaming.h"
#include "services/ContractModel.h"
#include "services/Registrar.h"
#include "soap/TypeInfo.h"

namespace etq::services {

// One contract module: its own descriptors (interfaces, classes, array
// types, enumerations) for everything it registers, and the registration
// itself. Owns the descriptors; they must outlive the registries they go to.
class ContractModule {
 public:
  // `registered`: which types of the module's pool it registers.
  ContractModule(const ContractModel& model, const ModuleDecl& decl, std::vector<bool> registered);
  ContractModule(const ContractModule&) = delete;
  ContractModule& operator=(const ContractModule&) = delete;

  const std::string& name() const { return m_decl.name; }
  const ModuleDecl& decl() const { return m_decl; }
  const PoolDecl* pool() const { return m_pool; }
  bool registers(size_t poolType) const { return m_registered[poolType]; }

  // Registers, in order: each interface with its action, invoke option and
  // entries; then the types in declaration order, each class followed by
  // its properties' external names and then by its element class.
  void registerWith(Registrar& registrar) const;

  const std::vector<std::unique_ptr<soap::TInterfaceType>>& interfaces() const {
    return m_interfaces;
  }
  const soap::TInterfaceType* findInterface(std::string_view name) const;
  // The descriptor of a registered pool type (the class carrying the fields,
  // the array type or the enumeration), and of its element declaration.
  const soap::TTypeInfo* typeInfo(size_t poolType) const { return m_type[poolType]; }
  const soap::TTypeInfo* elementInfo(size_t poolType) const { return m_element[poolType]; }

 private:
  const soap::TTypeInfo& info(const TypeTarget& target);
  const soap::TTypeInfo& arrayInfo(size_t t);
  void buildTypes();
  void buildInterfaces();
  void registerEntries(Registrar& r, const InterfaceDecl& i,
                       const soap::TInterfaceType& info) const;
  void registerType(Registrar& r, size_t t) const;

  template <typename T, typename... Args>
  T& own(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    m_owned.push_back(std::move(made));
    return ref;
  }

  const ModuleDecl& m_decl;
  const PoolDecl* m_pool;
  std::vector<bool> m_registered;
  std::vector<TypeNames> m_names;
  std::vector<std::unique_ptr<soap::TTypeInfo>> m_owned;
  std::vector<const soap::TTypeInfo*> m_type;
  std::vector<const soap::TTypeInfo*> m_element;
  std::vector<std::unique_ptr<soap::TInterfaceType>> m_interfaces;
};

}  // namespace etq::services
