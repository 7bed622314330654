/*
 * Turns the parsed and resolved contract model into the flat tables of CompiledStorage.
 * compileContracts works out which pool types each module registers, then runs one ModuleCompiler
 * per module in model order. Each one appends its types, with their fields or values, and then its
 * interfaces, with their methods, parameters and entries, to the shared vectors. It records where
 * its run starts and how long it is. Every text goes through CompiledStorage::text, so equal
 * strings share one offset.
 */
#include "services/ContractCompiler.h"

#include <algorithm>

#include "services/ClassNaming.h"
#include "services/ContractParser.h"
#include "services/ContractResolver.h"
#include "services/ParamEntries.h"
#include "services/TypeReach.h"
#include "soap/AttributeText.h"
#include "soap/XMLOptions.h"

namespace etq::services {

namespace {

using compiled::Ref;

constexpr unsigned kFreightMethodOptions = soap::xoOptional | soap::xoNillable;

std::uint32_t count(size_t n) { return static_cast<std::uint32_t>(n); }

std::string itemNameText(const std::string& itemName) {
  return soap::formatAttributeText({{"ArrayItemName", itemName}});
}

// Compiles one contract module of the model.
class ModuleCompiler {
 public:
  ModuleCompiler(CompiledStorage& out, const ContractModel& model, const ModuleDecl& decl,
                 const std::vector<bool>& registered)
      : m_out(out), m_decl(decl), m_pool(model.poolOf(decl)), m_registered(registered) {
    if (!m_pool) return;
    m_names = nameTypes(*m_pool, registered);
    // Numbers the registered pool types densely in pool order. For example, registered {yes, no,
    // yes} gives {0, -1, 1}, and -1 marks a type the module does not register.
    m_local.assign(m_pool->types.size(), -1);
    int next = 0;
    for (size_t t = 0; t < m_pool->types.size(); ++t)
      if (registered[t]) m_local[t] = next++;
  }

  void compile() {
    // typeCount is filled in once the types are appended. interfaceCount is known up front because
    // interface() appends exactly one record per declaration.
    compiled::Module m{m_out.text(m_decl.name), count(m_out.types.size()), 0,
                       count(m_out.interfaces.size()), count(m_decl.interfaces.size())};
    // Appends types in the same order m_local numbers them, so local index i is table row
    // firstType + i, which ref() and ContractModule::info rely on.
    if (m_pool)
      for (size_t t = 0; t < m_pool->types.size(); ++t)
        if (m_registered[t]) type(t);
    m.typeCount = count(m_out.types.size()) - m.firstType;
    for (const InterfaceDecl& i : m_decl.interfaces) interface(i);
    m_out.modules.push_back(m);
  }

 private:
  Ref ref(const TypeTarget& target) const {
    // Built-in kinds encode as -1 - kind, so kind 0 is -1 and kind 3 is -4. Pool types encode as
    // local * 2, plus 1 for the element, so local 2's element is 5.
    if (target.simple) return -1 - static_cast<Ref>(target.simple->simpleKind());
    const int local = m_local[static_cast<size_t>(target.type)];
    // A reference to a pool type that this module does not register stops compilation with a data
    // error.
    if (local < 0)
      throw ContractDataError(m_decl.where,
                              m_decl.name + " does not register " + m_pool->type(target).id);
    return local * 2 + (target.element ? 1 : 0);
  }

  void type(size_t t) {
    const TypeDecl& d = m_pool->types[t];
    compiled::Type out{};
    out.kind = d.kind == TypeDeclKind::Class   ? compiled::Kind::Class
               : d.kind == TypeDeclKind::Array ? compiled::Kind::Array
                                               : compiled::Kind::Enumeration;
    out.element = d.element;
    out.complete = d.complete;
    out.name = m_out.text(m_names[t].name);
    out.elementName = m_out.text(m_names[t].elementName);
    out.xmlName = m_out.text(d.xmlName);
    out.uri = m_out.text(m_pool->uriOf(d));
    out.item = d.item ? ref(d.item->target) : compiled::kNothing;
    if (d.kind == TypeDeclKind::Class) {
      out.first = count(m_out.fields.size());
      out.count = count(d.fields.size());
      // The options optional is read directly, so every field must have it set by this point. An
      // empty item name stores text 0 rather than attribute text.
      for (const FieldDecl& f : d.fields)
        m_out.fields.push_back({m_out.text(f.name), ref(f.type.target),
                                static_cast<std::uint16_t>(*f.options),
                                f.itemName.empty() ? 0 : m_out.text(itemNameText(f.itemName))});
    } else if (d.kind == TypeDeclKind::Enumeration) {
      out.first = count(m_out.values.size());
      out.count = count(d.values.size());
      for (const std::string& v : d.values) m_out.values.push_back(m_out.text(v));
    }
    m_out.types.push_back(out);
  }

  void interface(const InterfaceDecl& i) {
    compiled::Interface out{m_out.text(i.name),
                            m_out.text(i.uri),
                            m_out.text(i.encoding),
                            m_out.text(i.action),
                            i.document,
                            count(m_out.methods.size()),
                            count(i.operations.size()),
                            count(m_out.entries.size()),
                            0};
    for (const OperationDecl& op : i.operations) {
      // paramsListed is false only when the operation gave no parameter list.
      compiled::Method m{m_out.text(op.name), count(m_out.params.size()), count(op.params.size()),
                         op.result ? ref(op.result->target) : compiled::kNothing,
                         op.known != ParamsKnown::NotGiven};
      for (const ParamDecl& p : op.params)
        m_out.params.push_back({m_out.text(p.name), ref(p.type.target),
                                static_cast<std::uint8_t>(p.direction), p.nillable});
      m_out.methods.push_back(m);
    }
    if (i.entries == EntryRule::ByParameterKind) entriesByKind(i);
    if (i.entries == EntryRule::Listed) listedEntries(i);
    // Counted after both entry rules have run; with EntryRule::None it is 0.
    out.entryCount = count(m_out.entries.size()) - out.firstEntry;
    m_out.interfaces.push_back(out);
  }

  void entry(bool method, const std::string& op, const std::string& param,
             const std::string& attribute, unsigned options) {
    m_out.entries.push_back({method, m_out.text(op), m_out.text(param), m_out.text(attribute),
                             static_cast<std::uint16_t>(options)});
  }

  void entriesByKind(const InterfaceDecl& i) {
    // Per operation, in registration order: first the method entry with the result's return name,
    // then a parameter entry for each parameter that parameterEntry yields, then one for the
    // result itself.
    for (const OperationDecl& op : i.operations) {
      const ParamEntry result = resultEntry(m_pool, op);
      entry(true, op.name, {}, returnNameText(result.name), kFreightMethodOptions);
      for (const ParamDecl& p : op.params)
        if (const auto e = parameterEntry(m_pool, p, op.where))
          entry(false, op.name, e->name, e->namespaceText, e->options);
      entry(false, op.name, result.name, result.namespaceText, result.options);
    }
  }

  void listedEntries(const InterfaceDecl& i) {
    // A parameter entry without an item name gets attribute text 0.
    for (const ListedEntry& e : i.listed) {
      if (e.method)
        entry(true, e.operation, {}, returnNameText(e.name), e.options);
      else
        entry(false, e.operation, e.name, e.itemName.empty() ? "" : itemNameText(e.itemName),
              e.options);
    }
  }

  CompiledStorage& m_out;
  const ModuleDecl& m_decl;
  const PoolDecl* m_pool;
  const std::vector<bool>& m_registered;
  std::vector<TypeNames> m_names;
  std::vector<int> m_local;  // pool type -> the module's index
};

}  // namespace

compiled::Text CompiledStorage::text(std::string_view s) {
  // Offset 0 is the NUL that strings starts with, so the empty text needs no index entry.
  if (s.empty()) return 0;
  // m_index stays sorted by string: a binary search finds an earlier copy, and a new one is
  // inserted where the search stopped. For example, on fresh storage "ab" gets offset 1, and then
  // "c" gets 4, after "ab" and its NUL.
  const auto at = std::lower_bound(m_index.begin(), m_index.end(), s,
                                   [](const auto& e, std::string_view v) { return e.first < v; });
  if (at != m_index.end() && at->first == s) return at->second;
  const auto offset = static_cast<compiled::Text>(strings.size());
  strings.append(s);
  strings.push_back('\0');
  m_index.insert(at, {std::string(s), offset});
  return offset;
}

// The spans point into this storage's vectors, so the view holds only while the storage lives and
// the vectors are not grown.
compiled::Contracts CompiledStorage::view() const {
  return {strings, modules, interfaces, methods, params, entries, types, fields, values};
}

std::shared_ptr<const CompiledStorage> compileContracts(const std::vector<ContractFile>& files) {
  ContractModel model = parseContracts(files);
  resolveContracts(model);
  // registered[m] holds, per pool type, whether module m registers it.
  const std::vector<std::vector<bool>> registered = registeredTypes(model);
  auto out = std::make_shared<CompiledStorage>();
  for (size_t m = 0; m < model.modules.size(); ++m)
    ModuleCompiler(*out, model, model.modules[m], registered[m]).compile();
  return out;
}

}  // namespace etq::services
