/*
 * Builds the soap type descriptions of one compiled contract module and registers them. The
 * constructor first creates every class and enumeration, then the arrays, whose item types must
 * exist first, then the class fields, which may name any of them. The interfaces come last, since
 * their methods refer to types. Refs resolve through info(), which also builds any array not yet
 * built. registerWith then registers each interface with its action, options and entries, followed
 * by every type in table order.
 */
#include "services/ContractModule.h"

#include <stdexcept>

namespace etq::services {

namespace {

// The XML name goes along only where it differs from the name.
std::string_view extName(std::string_view name, std::string_view xmlName) {
  // Returns an empty view when the two match. For example, name `CTe2` with XML name `CTe` passes
  // `CTe`, while name `CTe` passes nothing.
  return name == xmlName ? std::string_view{} : xmlName;
}

}  // namespace

ContractModule::ContractModule(const compiled::Contracts& tables, const compiled::Module& module)
    : m_tables(tables), m_module(module) {
  m_type.assign(module.typeCount, nullptr);
  m_element.assign(module.typeCount, nullptr);
  // Reserves room for one type object and one element object per type.
  m_owned.reserve(module.typeCount * 2);
  buildTypes();
  buildInterfaces();
}

const compiled::Type& ContractModule::type(size_t index) const {
  // Indexes are relative to the module, so index 0 is the module's first table row.
  return m_tables.types[m_module.firstType + index];
}

const soap::TTypeInfo& ContractModule::info(compiled::Ref ref) {
  // Negative refs are built-in kinds, -1 - ref, so -4 is kind 3. Other refs are index ref / 2,
  // with odd refs meaning the element declaration, so 5 is type 2's element.
  if (ref < 0) return soap::simpleType(static_cast<soap::SimpleKind>(-1 - ref));
  const auto index = static_cast<size_t>(ref / 2);
  if (index >= m_type.size()) throw std::out_of_range("a type outside the contract module");
  // Classes and enumerations exist from the first pass of buildTypes on; only an array can still
  // be missing, and it is built here.
  if (!m_type[index] && type(index).kind == compiled::Kind::Array) arrayInfo(index);
  return ref % 2 ? *m_element[index] : *m_type[index];
}

// Arrays are built on demand, after the type of their items.
const soap::TTypeInfo& ContractModule::arrayInfo(size_t index) {
  if (m_type[index]) return *m_type[index];
  const compiled::Type& t = type(index);
  // The item is resolved first, which may build another array recursively.
  const soap::TTypeInfo& item = info(t.item);
  const std::string_view unit = name();
  m_type[index] = &own<soap::TArrayType>(m_tables.text(t.name), unit, item);
  if (t.element)
    m_element[index] = &own<soap::TArrayType>(m_tables.text(t.elementName), unit, item);
  return *m_type[index];
}

void ContractModule::buildTypes() {
  const std::string_view unit = name();
  // Classes may refer to each other: create them all, then define fields.
  std::vector<soap::TRemotableClass*> classes(m_type.size(), nullptr);
  for (size_t i = 0; i < m_type.size(); ++i) {
    const compiled::Type& t = type(i);
    if (t.kind == compiled::Kind::Class) {
      // The element class is created with a pointer to the class that carries the fields.
      auto& fields = own<soap::TRemotableClass>(m_tables.text(t.name), unit, nullptr);
      m_type[i] = classes[i] = &fields;
      if (t.element)
        m_element[i] = &own<soap::TRemotableClass>(m_tables.text(t.elementName), unit, &fields);
    } else if (t.kind == compiled::Kind::Enumeration) {
      std::vector<std::string_view> values;
      values.reserve(t.count);
      for (size_t v = t.first; v < t.first + t.count; ++v)
        values.push_back(m_tables.text(m_tables.values[v]));
      m_type[i] = &own<soap::TEnumType>(m_tables.text(t.name), unit, std::move(values));
    }
  }
  // Runs after the first pass, so an array of classes or enumerations finds its item.
  for (size_t i = 0; i < m_type.size(); ++i)
    if (type(i).kind == compiled::Kind::Array) arrayInfo(i);
  // Runs last, when every type the fields name exists.
  for (size_t i = 0; i < m_type.size(); ++i) {
    if (!classes[i]) continue;
    const compiled::Type& t = type(i);
    std::vector<soap::TFieldInfo> fields;
    fields.reserve(t.count);
    for (size_t f = t.first; f < t.first + t.count; ++f) {
      const compiled::Field& field = m_tables.fields[f];
      fields.push_back({m_tables.text(field.name), &info(field.type), field.options});
    }
    classes[i]->defineFields(std::move(fields));
  }
}

void ContractModule::buildInterfaces() {
  for (size_t n = 0; n < m_module.interfaceCount; ++n) {
    const compiled::Interface& i = m_tables.interfaces[m_module.firstInterface + n];
    std::vector<soap::TMethodDecl> methods;
    methods.reserve(i.methodCount);
    for (size_t m = i.firstMethod; m < i.firstMethod + i.methodCount; ++m) {
      const compiled::Method& method = m_tables.methods[m];
      // kNothing gives a null result type, for a method that returns nothing.
      soap::TMethodDecl decl{m_tables.text(method.name),
                             {},
                             method.result == compiled::kNothing ? nullptr : &info(method.result)};
      decl.params.reserve(method.paramCount);
      for (size_t p = method.firstParam; p < method.firstParam + method.paramCount; ++p) {
        const compiled::Param& param = m_tables.params[p];
        decl.params.push_back({m_tables.text(param.name), &info(param.type),
                               static_cast<soap::ParamDirection>(param.direction), param.nillable});
      }
      methods.push_back(std::move(decl));
    }
    // Pushed in table order, so m_interfaces[n] matches the interface at firstInterface + n in
    // registerWith.
    m_interfaces.push_back(
        std::make_unique<soap::TInterfaceType>(m_tables.text(i.name), name(), std::move(methods)));
  }
}

const soap::TInterfaceType* ContractModule::findInterface(std::string_view wanted) const {
  // Returns the first interface with that name, or nullptr.
  for (const auto& i : m_interfaces)
    if (i->name() == wanted) return i.get();
  return nullptr;
}

void ContractModule::registerWith(Registrar& r) const {
  // beginModule comes first; then each interface with its entries in compiled order, then every
  // type.
  r.beginModule(name());
  for (size_t n = 0; n < m_module.interfaceCount; ++n) {
    const compiled::Interface& i = m_tables.interfaces[m_module.firstInterface + n];
    const soap::TInterfaceType& info = *m_interfaces[n];
    r.RegisterInterface(info, m_tables.text(i.uri), m_tables.text(i.encoding), {}, {});
    r.RegisterDefaultSOAPAction(info, m_tables.text(i.action));
    if (i.document) r.RegisterInvokeOptions(info, soap::TIntfInvokeOption::ioDocument);
    for (size_t e = i.firstEntry; e < i.firstEntry + i.entryCount; ++e) {
      const compiled::Entry& entry = m_tables.entries[e];
      if (entry.method)
        r.RegisterMethodInfo(info, m_tables.text(entry.operation), {},
                             m_tables.text(entry.attribute), entry.options);
      else
        r.RegisterParamInfo(info, m_tables.text(entry.operation), m_tables.text(entry.param), {},
                            m_tables.text(entry.attribute), entry.options);
    }
  }
  for (size_t i = 0; i < m_type.size(); ++i) registerType(r, i);
}

void ContractModule::registerType(Registrar& r, size_t index) const {
  const compiled::Type& t = type(index);
  const std::string_view uri = m_tables.text(t.uri), xml = m_tables.text(t.xmlName);
  const std::string_view name = m_tables.text(t.name), element = m_tables.text(t.elementName);
  // Arrays and enumerations register as plain XS info, with the element declaration under its own
  // name when present.
  if (t.kind != compiled::Kind::Class) {
    r.RegisterXSInfo(*m_type[index], uri, name, extName(name, xml));
    if (t.element) r.RegisterXSInfo(*m_element[index], uri, element, extName(element, xml));
    return;
  }
  const auto& fields = static_cast<const soap::TRemotableClass&>(*m_type[index]);
  r.RegisterXSClass(fields, uri, name, extName(name, xml), false,
                    soap::TObjectMultiRefOption::ocDefault);
  for (size_t f = t.first; f < t.first + t.count; ++f) {
    const compiled::Field& field = m_tables.fields[f];
    // Text 0 means the field has no external name.
    if (field.externalName)
      r.RegisterExternalPropName(fields, m_tables.text(field.name),
                                 m_tables.text(field.externalName));
  }
  // The element class registers after the field class, under the element name and the same URI.
  if (t.element)
    r.RegisterXSClass(static_cast<const soap::TRemotableClass&>(*m_element[index]), uri, element,
                      extName(element, xml), false, soap::TObjectMultiRefOption::ocDefault);
}

}  // namespace etq::services
