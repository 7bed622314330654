/*
 * Decides, for each operation parameter and result, whether it needs a registry entry, with what
 * XML options and what attribute text. parameterEntry maps simple types by kind and declared types
 * by their pool declaration; resultEntry names the result after the operation; the attribute texts
 * are built with formatAttributeText.
 */
#include "services/ParamEntries.h"

#include "services/ContractResolver.h"
#include "soap/AttributeText.h"
#include "soap/XMLOptions.h"

namespace etq::services {

namespace {

// A uri plus an item name gives two items, Namespace and ArrayItemName; with no item name only
// Namespace is written.
std::string namespaceText(const std::string& uri, const std::string& itemName = {}) {
  std::vector<soap::AttributeItem> items{{"Namespace", uri}};
  if (!itemName.empty()) items.push_back({"ArrayItemName", itemName});
  return soap::formatAttributeText(items);
}

// An array whose items are unsigned bytes.
bool isByteStream(const TypeDecl& array) {
  const TypeTarget& item = array.item->target;
  return item.simple && item.simple->simpleKind() == soap::SimpleKind::UnsignedByte;
}

}  // namespace

std::optional<ParamEntry> parameterEntry(const PoolDecl* pool, const ParamDecl& param,
                                         const Location& where) {
  const TypeTarget& t = param.type.target;
  // Strings always get a nillable entry; decimal, date-time and boolean only when declared
  // nillable; the numeric kinds get none; any other kind throws.
  if (t.simple) {
    switch (t.simple->simpleKind()) {
      case soap::SimpleKind::String:
        return ParamEntry{param.name, {}, soap::xoNillable};
      case soap::SimpleKind::Decimal:
      case soap::SimpleKind::DateTime:
      case soap::SimpleKind::Boolean:
        if (param.nillable) return ParamEntry{param.name, {}, soap::xoNillable};
        return std::nullopt;
      case soap::SimpleKind::Int:
      case soap::SimpleKind::Long:
      case soap::SimpleKind::Short:
      case soap::SimpleKind::UnsignedByte:
      case soap::SimpleKind::Double:
        return std::nullopt;
      default:
        throw ContractDataError(
            where, param.name + ": no entry rule for " + std::string(t.simple->name()));
    }
  }
  // The pool is consulted only for declared, non-simple types, so it must be non-null here.
  const TypeDecl& type = pool->type(t);
  const std::string& uri = pool->uriOf(type);
  switch (type.kind) {
    case TypeDeclKind::Class:
      return ParamEntry{param.name, namespaceText(uri), soap::xoNillable};
    case TypeDeclKind::Enumeration:
      return ParamEntry{param.name, namespaceText(uri), 0};
    case TypeDeclKind::Array:
      // A byte-stream array gets its namespace but no item name and no xoNillable.
      if (isByteStream(type)) return ParamEntry{param.name, namespaceText(uri), 0};
      return ParamEntry{param.name, namespaceText(uri, arrayItemXmlName(*pool, type)),
                        soap::xoNillable};
  }
  // Reached only for a kind outside the three listed.
  return std::nullopt;
}

ParamEntry resultEntry(const PoolDecl* pool, const OperationDecl& op) {
  const std::string name = op.name + "Result";
  // For example, an operation named execute gets the entry executeResult, and its result must be a
  // declared pool type.
  if (!op.result || !op.result->target.isPoolType())
    throw ContractDataError(op.where, op.name + ": the rule needs a result of a declared type");
  return ParamEntry{name, namespaceText(pool->uriOf(pool->type(op.result->target))),
                    soap::xoNillable};
}

std::string returnNameText(const std::string& resultName) {
  return soap::formatAttributeText({{"ReturnName", resultName}});
}

}  // namespace etq::services
