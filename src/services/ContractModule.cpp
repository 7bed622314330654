#include "services/ContractModule.h"

#include "services/ParamEntries.h"
#include "soap/AttributeText.h"
#include "soap/XMLOptions.h"

namespace etq::services {

namespace {

// The XML name goes along only where it differs from the name.
std::string extName(const std::string& name, const std::string& xmlName) {
  return name == xmlName ? std::string{} : xmlName;
}

std::string itemNameText(const std::string& itemName) {
  return soap::formatAttributeText({{"ArrayItemName", itemName}});
}

constexpr unsigned kFreightMethodOptions = soap::xoOptional | soap::xoNillable;

}  // namespace

ContractModule::ContractModule(const ContractModel& model, const ModuleDecl& decl,
                               std::vector<bool> registered)
    : m_decl(decl), m_pool(model.poolOf(decl)), m_registered(std::move(registered)) {
  const size_t count = m_pool ? m_pool->types.size() : 0;
  m_type.assign(count, nullptr);
  m_element.assign(count, nullptr);
  if (m_pool) m_names = nameTypes(*m_pool, m_registered);
  buildTypes();
  buildInterfaces();
}

const soap::TTypeInfo& ContractModule::info(const TypeTarget& target) {
  if (target.simple) return *target.simple;
  const size_t t = static_cast<size_t>(target.type);
  const soap::TTypeInfo* found = target.element ? m_element[t] : m_type[t];
  if (!found && m_pool->types[t].kind == TypeDeclKind::Array) return arrayInfo(t);
  if (!found)
    throw ContractDataError(m_decl.where,
                            m_decl.name + " does not register " + m_pool->types[t].id);
  return *found;
}

// Arrays are built on demand, after the type of their items.
const soap::TTypeInfo& ContractModule::arrayInfo(size_t t) {
  if (m_type[t]) return *m_type[t];
  const TypeDecl& type = m_pool->types[t];
  const soap::TTypeInfo& item = info(type.item->target);
  m_type[t] = &own<soap::TArrayType>(m_names[t].name, m_decl.name, item);
  if (type.element)
    m_element[t] = &own<soap::TArrayType>(m_names[t].elementName, m_decl.name, item);
  return *m_type[t];
}

void ContractModule::buildTypes() {
  if (!m_pool) return;
  const std::vector<TypeDecl>& types = m_pool->types;
  // Classes may refer to each other: create them all, then define fields.
  std::vector<soap::TRemotableClass*> classes(types.size(), nullptr);
  for (size_t t = 0; t < types.size(); ++t) {
    if (!m_registered[t]) continue;
    const TypeDecl& type = types[t];
    if (type.kind == TypeDeclKind::Class) {
      auto& fields = own<soap::TRemotableClass>(m_names[t].name, m_decl.name, nullptr);
      m_type[t] = classes[t] = &fields;
      if (type.element)
        m_element[t] = &own<soap::TRemotableClass>(m_names[t].elementName, m_decl.name, &fields);
    } else if (type.kind == TypeDeclKind::Enumeration) {
      m_type[t] = &own<soap::TEnumType>(m_names[t].name, m_decl.name, type.values);
    }
  }
  for (size_t t = 0; t < types.size(); ++t)
    if (m_registered[t] && types[t].kind == TypeDeclKind::Array) arrayInfo(t);
  for (size_t t = 0; t < types.size(); ++t) {
    if (!classes[t]) continue;
    std::vector<soap::TFieldInfo> fields;
    for (const FieldDecl& f : types[t].fields)
      fields.push_back({f.name, &info(f.type.target), *f.options});
    classes[t]->defineFields(std::move(fields));
  }
}

void ContractModule::buildInterfaces() {
  for (const InterfaceDecl& i : m_decl.interfaces) {
    std::vector<soap::TMethodDecl> methods;
    for (const OperationDecl& op : i.operations) {
      soap::TMethodDecl m{op.name, {}, op.result ? &info(op.result->target) : nullptr};
      for (const ParamDecl& p : op.params)
        m.params.push_back({p.name, &info(p.type.target), p.direction, p.nillable});
      methods.push_back(std::move(m));
    }
    m_interfaces.push_back(
        std::make_unique<soap::TInterfaceType>(i.name, m_decl.name, std::move(methods)));
  }
}

const soap::TInterfaceType* ContractModule::findInterface(std::string_view name) const {
  for (const auto& i : m_interfaces)
    if (i->name() == name) return i.get();
  return nullptr;
}

void ContractModule::registerWith(Registrar& r) const {
  r.beginModule(m_decl.name);
  for (size_t n = 0; n < m_decl.interfaces.size(); ++n) {
    const InterfaceDecl& i = m_decl.interfaces[n];
    const soap::TInterfaceType& info = *m_interfaces[n];
    r.RegisterInterface(info, i.uri, i.encoding, {}, {});
    r.RegisterDefaultSOAPAction(info, i.action);
    if (i.document) r.RegisterInvokeOptions(info, soap::TIntfInvokeOption::ioDocument);
    registerEntries(r, i, info);
  }
  if (!m_pool) return;
  for (size_t t = 0; t < m_pool->types.size(); ++t)
    if (m_registered[t]) registerType(r, t);
}

void ContractModule::registerEntries(Registrar& r, const InterfaceDecl& i,
                                     const soap::TInterfaceType& info) const {
  if (i.entries == EntryRule::Listed) {
    for (const ListedEntry& e : i.listed) {
      if (e.method)
        r.RegisterMethodInfo(info, e.operation, {}, returnNameText(e.name), e.options);
      else
        r.RegisterParamInfo(info, e.operation, e.name, {},
                            e.itemName.empty() ? std::string{} : itemNameText(e.itemName),
                            e.options);
    }
    return;
  }
  if (i.entries != EntryRule::ByParameterKind) return;
  for (const OperationDecl& op : i.operations) {
    const ParamEntry result = resultEntry(m_pool, op);
    r.RegisterMethodInfo(info, op.name, {}, returnNameText(result.name), kFreightMethodOptions);
    for (const ParamDecl& p : op.params)
      if (const auto entry = parameterEntry(m_pool, p, op.where))
        r.RegisterParamInfo(info, op.name, entry->name, {}, entry->namespaceText, entry->options);
    r.RegisterParamInfo(info, op.name, result.name, {}, result.namespaceText, result.options);
  }
}

void ContractModule::registerType(Registrar& r, size_t t) const {
  const TypeDecl& type = m_pool->types[t];
  const std::string& uri = m_pool->uriOf(type);
  const TypeNames& names = m_names[t];
  if (type.kind != TypeDeclKind::Class) {
    r.RegisterXSInfo(*m_type[t], uri, names.name, extName(names.name, type.xmlName));
    if (type.element)
      r.RegisterXSInfo(*m_element[t], uri, names.elementName,
                       extName(names.elementName, type.xmlName));
    return;
  }
  const auto& fields = static_cast<const soap::TRemotableClass&>(*m_type[t]);
  r.RegisterXSClass(fields, uri, names.name, extName(names.name, type.xmlName), false,
                    soap::TObjectMultiRefOption::ocDefault);
  for (const FieldDecl& f : type.fields)
    if (!f.itemName.empty()) r.RegisterExternalPropName(fields, f.name, itemNameText(f.itemName));
  if (type.element)
    r.RegisterXSClass(static_cast<const soap::TRemotableClass&>(*m_element[t]), uri,
                      names.elementName, extName(names.elementName, type.xmlName), false,
                      soap::TObjectMultiRefOption::ocDefault);
}

}  // namespace etq::services
