/*
 * Completes a parsed model in three passes: each pool is resolved and indexed, then each module is
 * resolved against its pool's index, or against the built-in simple types alone when it names no
 * pool, then pool and namespace homes are checked. Within a pool, namespace URIs are expanded,
 * generic instances get copies of their generic's fields, the index is built, every field and
 * array item reference is resolved and its target stored back in the TypeRef, and only then do the
 * field rules run. The indices form a vector parallel to model.pools, so module.pool selects both.
 */
#include "services/ContractResolver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "services/ParamEntries.h"
#include "soap/XMLOptions.h"

namespace etq::services {

namespace {

// "clr:X" becomes the datacontract setting followed by X, "setting:K" becomes the value of setting
// K, and anything else but an empty string is taken literally.
std::string expand(const ContractModel& model, const std::string& expression,
                   const Location& where) {
  auto setting = [&](const std::string& key) {
    const auto at = model.settings.find(key);
    if (at == model.settings.end()) throw ContractDataError(where, "no setting " + key);
    return at->second;
  };
  if (expression.starts_with("clr:")) return setting("datacontract") + expression.substr(4);
  if (expression.starts_with("setting:")) return setting(expression.substr(8));
  if (expression.empty()) throw ContractDataError(where, "an empty namespace");
  return expression;
}

// Finds the types of one pool by alias and id.
class PoolIndex {
 public:
  // m_byNsId rejects a second type with the same id in one namespace; m_byId collects all
  // namespaces, so an ambiguous bare name is caught only when it is used.
  explicit PoolIndex(const PoolDecl& pool) : m_pool(pool) {
    for (size_t n = 0; n < pool.namespaces.size(); ++n) m_alias[pool.namespaces[n].alias] = n;
    for (size_t t = 0; t < pool.types.size(); ++t) {
      const TypeDecl& type = pool.types[t];
      if (!m_byNsId.emplace(std::make_pair(type.ns, type.id), static_cast<int>(t)).second)
        throw ContractDataError(type.where, type.id + " is declared twice in its namespace");
      m_byId[type.id].push_back(static_cast<int>(t));
    }
  }

  // Lookup order: "Name@alias" in that namespace; a bare name in the pool if it is unique;
  // otherwise a built-in simple type. A pool type therefore hides a built-in of the same name. A
  // trailing "!" needs a pool type with an element declaration. The target is stored in ref as
  // well as returned.
  TypeTarget resolve(TypeRef& ref, const Location& where) const {
    TypeTarget target;
    if (!ref.alias.empty()) {
      const auto ns = m_alias.find(ref.alias);
      if (ns == m_alias.end()) throw ContractDataError(where, "no namespace " + ref.alias);
      const auto at = m_byNsId.find({ns->second, ref.name});
      if (at == m_byNsId.end())
        throw ContractDataError(where, "no type " + ref.name + " in " + ref.alias);
      target.type = at->second;
    } else if (const auto at = m_byId.find(ref.name); at != m_byId.end()) {
      if (at->second.size() > 1)
        throw ContractDataError(where, ref.name + " is declared in several namespaces: add @alias");
      target.type = at->second.front();
    } else if (!(target.simple = soap::findSimpleType(ref.name))) {
      throw ContractDataError(where, "unknown type " + ref.name);
    }
    if (ref.element) {
      if (!target.isPoolType() || !m_pool.types[static_cast<size_t>(target.type)].element)
        throw ContractDataError(where, ref.name + " has no element declaration");
      target.element = true;
    }
    ref.target = target;
    return target;
  }

  // The item of `ArrayOfX`: X of the same namespace, else the built-in X.
  TypeTarget derivedItem(const TypeDecl& array) const {
    constexpr std::string_view prefix = "ArrayOf";
    if (!array.xmlName.starts_with(prefix))
      throw ContractDataError(array.where, array.id + ": give the item with 'of TYPE'");
    const std::string item = array.xmlName.substr(prefix.size());
    TypeTarget target;
    for (size_t t = 0; t < m_pool.types.size(); ++t) {
      const TypeDecl& type = m_pool.types[t];
      if (type.ns == array.ns && type.xmlName == item && type.kind != TypeDeclKind::Array) {
        target.type = static_cast<int>(t);
        return target;
      }
    }
    if (!(target.simple = soap::findSimpleType(item)))
      throw ContractDataError(array.where, array.id + ": no item type " + item);
    return target;
  }

  // Simple names only, for modules without a pool.
  static TypeTarget resolveSimple(TypeRef& ref, const Location& where) {
    TypeTarget target;
    if (!ref.alias.empty() || ref.element || !(target.simple = soap::findSimpleType(ref.name)))
      throw ContractDataError(where, "unknown type " + ref.name);
    ref.target = target;
    return target;
  }

 private:
  const PoolDecl& m_pool;
  std::map<std::string, size_t> m_alias;
  std::map<std::pair<size_t, std::string>, int> m_byNsId;
  std::unordered_map<std::string, std::vector<int>> m_byId;
};

// A generic instance gets a copy of the generic's fields, with every unaliased reference to the
// parameter replaced by the argument: List T with "- Items T *" and "class OrderList = List Order"
// gives OrderList an Items field of type Order. This runs before indexing, so substituted
// references resolve like any other.
void instantiateGenerics(PoolDecl& pool) {
  for (TypeDecl& type : pool.types) {
    if (type.generic.empty()) continue;
    const auto g = std::find_if(pool.generics.begin(), pool.generics.end(),
                                [&](const GenericDecl& d) { return d.name == type.generic; });
    if (g == pool.generics.end()) throw ContractDataError(type.where, "no generic " + type.generic);
    type.fields = g->fields;
    for (FieldDecl& f : type.fields)
      if (f.type.name == g->parameter && f.type.alias.empty()) f.type = *type.genericArgument;
  }
}

// A field given as "*" becomes optional, and also nillable when its type is held by reference: a
// String-kind or class field gets xoOptional|xoNillable, an enumeration field only xoOptional.
// Explicit options are checked for unknown bits too.
void applyFieldRules(const PoolDecl& pool, TypeDecl& type) {
  for (FieldDecl& f : type.fields) {
    const bool reference = isReferenceKind(&pool, f.type.target);
    if (!f.options) f.options = soap::xoOptional | (reference ? soap::xoNillable : 0u);
    if (*f.options & ~soap::kKnownXMLOptions)
      throw ContractDataError(f.where, "unknown option bits on " + f.name);
    const bool isArray =
        f.type.target.isPoolType() && pool.type(f.type.target).kind == TypeDeclKind::Array;
    if (!f.itemName.empty() && !isArray)
      throw ContractDataError(f.where, f.name + " is not an array: it has no items to name");
    if (f.itemName.empty() && isArray && pool.itemNames)
      f.itemName = arrayItemXmlName(pool, pool.type(f.type.target));
  }
  // A stable sort by name, so the duplicate check below also runs on generic copies and on sorted
  // fields.
  if (pool.ordinalFields && !type.serviceOrder)
    std::stable_sort(type.fields.begin(), type.fields.end(),
                     [](const FieldDecl& a, const FieldDecl& b) { return a.name < b.name; });
  for (size_t i = 0; i < type.fields.size(); ++i)
    for (size_t j = i + 1; j < type.fields.size(); ++j)
      if (type.fields[i].name == type.fields[j].name)
        throw ContractDataError(type.fields[j].where,
                                type.id + " has two fields " + type.fields[j].name);
}

// The returned index refers to pool, so model.pools must not grow or move while indices are alive.
std::unique_ptr<PoolIndex> resolvePool(const ContractModel& model, PoolDecl& pool) {
  for (NamespaceDecl& n : pool.namespaces) n.uri = expand(model, n.uriExpression, n.where);
  instantiateGenerics(pool);
  auto indexed = std::make_unique<PoolIndex>(pool);
  const PoolIndex& index = *indexed;
  for (TypeDecl& type : pool.types) {
    // The element-classes rule is applied type by type, in declaration order.
    if (pool.elementClasses && type.kind == TypeDeclKind::Class) type.element = true;
    for (FieldDecl& f : type.fields) index.resolve(f.type, f.where);
    if (type.kind == TypeDeclKind::Array) {
      if (type.item)
        index.resolve(*type.item, type.where);
      else {
        const TypeTarget item = index.derivedItem(type);
        // A derived item is stored as a resolved TypeRef, named by the built-in's name or the pool
        // type's id.
        type.item = TypeRef{
            item.simple ? std::string(item.simple->name()) : pool.type(item).id, {}, false, item};
      }
    }
  }
  // Options and item names depend on the kinds of every referenced type.
  for (TypeDecl& type : pool.types) applyFieldRules(pool, type);
  return indexed;
}

// A "?" is accepted only on parameters of Decimal, DateTime or Boolean simple kinds; a String-kind
// or pool-type parameter with "?" is refused.
void resolveOperation(const PoolIndex* index, OperationDecl& op) {
  auto resolve = [&](TypeRef& ref) {
    return index ? index->resolve(ref, op.where) : PoolIndex::resolveSimple(ref, op.where);
  };
  for (ParamDecl& p : op.params) {
    const TypeTarget t = resolve(p.type);
    const bool valueKind = t.simple && (t.simple->simpleKind() == soap::SimpleKind::Decimal ||
                                        t.simple->simpleKind() == soap::SimpleKind::DateTime ||
                                        t.simple->simpleKind() == soap::SimpleKind::Boolean);
    if (p.nillable && !valueKind)
      throw ContractDataError(op.where, p.name + ": only decimal, dateTime and boolean take ?");
  }
  if (op.result) resolve(*op.result);
}

void resolveModule(ContractModel& model, ModuleDecl& module,
                   const std::vector<std::unique_ptr<PoolIndex>>& indices) {
  if (!module.poolName.empty()) {
    for (size_t p = 0; p < model.pools.size(); ++p)
      if (model.pools[p].name == module.poolName) module.pool = static_cast<int>(p);
    // module.pool stays negative unless a pool with that name exists.
    if (module.pool < 0) throw ContractDataError(module.where, "no pool " + module.poolName);
  }
  const PoolIndex* index =
      module.pool < 0 ? nullptr : indices[static_cast<size_t>(module.pool)].get();
  for (InterfaceDecl& i : module.interfaces) {
    i.uri = expand(model, i.namespaceExpression, i.where);
    // Replaces every "{namespace}" (11 characters) with the URI, resuming after the inserted text
    // so a URI that itself contains the placeholder is not expanded again.
    for (size_t at = i.action.find("{namespace}"); at != std::string::npos;
         at = i.action.find("{namespace}", at + i.uri.size()))
      i.action.replace(at, 11, i.uri);
    for (OperationDecl& op : i.operations) {
      resolveOperation(index, op);
      if (i.entries != EntryRule::ByParameterKind) continue;
      // Every parameter and result must have an entry rule.
      resultEntry(model.poolOf(module), op);
      for (const ParamDecl& p : op.params) parameterEntry(model.poolOf(module), p, op.where);
    }
    for (const ListedEntry& e : i.listed)
      if (!i.findOperation(e.operation))
        throw ContractDataError(e.where, "no operation " + e.operation);
  }
}

// A home must name a module that uses this same pool; an unknown module name fails too.
void checkHomes(const ContractModel& model) {
  auto usesPool = [&](const std::string& moduleName, size_t pool) {
    for (const ModuleDecl& m : model.modules)
      if (m.name == moduleName) return m.pool == static_cast<int>(pool);
    return false;
  };
  for (size_t p = 0; p < model.pools.size(); ++p) {
    const PoolDecl& pool = model.pools[p];
    if (!pool.home.empty() && !usesPool(pool.home, p))
      throw ContractDataError(pool.where, pool.home + " is not a module of pool " + pool.name);
    for (const NamespaceDecl& n : pool.namespaces)
      if (!n.home.empty() && !usesPool(n.home, p))
        throw ContractDataError(n.where, n.home + " is not a module of pool " + pool.name);
  }
}

}  // namespace

// Simple types of String, AnyType or Schema kind, and pool classes and arrays; enumerations are
// values. Without a pool only simple types can qualify.
bool isReferenceKind(const PoolDecl* pool, const TypeTarget& target) {
  if (target.simple) {
    const soap::SimpleKind k = target.simple->simpleKind();
    return k == soap::SimpleKind::String || k == soap::SimpleKind::AnyType ||
           k == soap::SimpleKind::Schema;
  }
  return pool && target.isPoolType() && pool->type(target).kind != TypeDeclKind::Enumeration;
}

// Needs array.item to be set, which resolvePool guarantees for every array.
std::string arrayItemXmlName(const PoolDecl& pool, const TypeDecl& array) {
  const TypeTarget& item = array.item->target;
  return item.simple ? std::string(item.simple->name()) : pool.type(item).xmlName;
}

// All pools are resolved before any module, because modules use their pool's finished index.
void resolveContracts(ContractModel& model) {
  std::vector<std::unique_ptr<PoolIndex>> indices;
  for (PoolDecl& pool : model.pools) indices.push_back(resolvePool(model, pool));
  for (ModuleDecl& module : model.modules) resolveModule(model, module, indices);
  checkHomes(model);
}

}  // namespace etq::services
