/*
 * Builds the remotable-type registry and answers lookups on it. Both registration calls funnel
 * into add, which refuses once the registry is closed, checks the name and namespace, and indexes
 * the new entry by descriptor address. RegisterExternalPropName then attaches property renames to
 * a class that is already registered. Lookups go by descriptor through m_byInfo, or by namespace
 * and XML name through a linear scan.
 */
#include "soap/RemotableTypeRegistry.h"

#include "soap/AttributeText.h"
#include "soap/SoapError.h"

namespace etq::soap {

// The checks run in a fixed order, so a closed registry reports closure before any fault in the
// arguments. The refuse lambda only builds the error; each caller throws it.
void TRemotableTypeRegistry::add(std::string_view call, const TTypeInfo& Info, std::string_view URI,
                                 std::string_view Name, std::string_view ExtName, bool IsScalar,
                                 TObjectMultiRefOption MultiRefOpt) {
  auto refuse = [&](const std::string& why) {
    return SoapError(messageText(call) + " " + messageText(Name) + ": " + why);
  };
  if (m_closed) throw refuse("the remotable-type registry is closed after start-up");
  if (Name != Info.name())
    throw refuse("the name differs from the type's own, " + messageText(Info.name()));
  if (URI.empty()) throw refuse("needs a namespace");
  if (ExtName == Name) throw refuse("an external name is given only when it differs from the name");
  // The index is m_entries.size() before the append, which is the slot the new entry takes. On a
  // duplicate descriptor the map keeps its old index and nothing is appended.
  if (!m_byInfo.emplace(&Info, m_entries.size()).second) throw refuse("already registered");
  TRemotableTypeEntry& e = m_entries.emplace_back();
  e.Info = &Info;
  e.URI = URI;
  e.Name = Name;
  e.ExtName = ExtName;
  e.IsScalar = IsScalar;
  e.MultiRefOpt = MultiRefOpt;
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass& AClass, std::string_view URI,
                                             std::string_view Name, std::string_view ExtName,
                                             bool IsScalar, TObjectMultiRefOption MultiRefOpt) {
  add("RegisterXSClass", AClass, URI, Name, ExtName, IsScalar, MultiRefOpt);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo& Info, std::string_view URI,
                                            std::string_view Name, std::string_view ExtName) {
  if (Info.kind() != TypeKind::Enumeration && Info.kind() != TypeKind::Array)
    throw SoapError("RegisterXSInfo " + messageText(Name) + ": only enumerations and array types");
  // Enumerations and arrays are never scalar and keep the default multi-reference option.
  add("RegisterXSInfo", Info, URI, Name, ExtName, false, TObjectMultiRefOption::ocDefault);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo& Info,
                                                      std::string_view InternalName,
                                                      std::string_view ExternalName) {
  auto refuse = [&](const char* why) {
    return SoapError("RegisterExternalPropName " + messageText(Info.name()) + "." +
                     messageText(InternalName) + ": " + why);
  };
  if (m_closed) throw refuse("the remotable-type registry is closed after start-up");
  const auto at = m_byInfo.find(&Info);
  // Requires both an entry for the descriptor and the class kind. The property may be declared by
  // the class or by any ancestor, since findField walks the parents.
  if (at == m_byInfo.end() || Info.kind() != TypeKind::Class)
    throw refuse("not a registered class");
  if (!static_cast<const TRemotableClass&>(Info).findField(InternalName))
    throw refuse("the class has no such property");
  TRemotableTypeEntry& entry = m_entries[at->second];
  // Allows one rename per internal name on each class; a subclass may still rename a property that
  // its ancestor renamed.
  for (const TExternalPropName& p : entry.externalPropNames)
    if (p.InternalName == InternalName) throw refuse("already registered");
  checkAttributeKeys(ExternalName, {"ArrayItemName"}, "RegisterExternalPropName");
  entry.externalPropNames.push_back({std::string(InternalName), std::string(ExternalName)});
}

const TRemotableTypeEntry* TRemotableTypeRegistry::find(const TTypeInfo& Info) const {
  const auto at = m_byInfo.find(&Info);
  // The pointer addresses an element of m_entries, so a later append may reallocate the vector and
  // move that element.
  return at == m_byInfo.end() ? nullptr : &m_entries[at->second];
}

std::vector<const TRemotableTypeEntry*> TRemotableTypeRegistry::findXML(
    std::string_view URI, std::string_view xmlName) const {
  std::vector<const TRemotableTypeEntry*> found;
  for (const TRemotableTypeEntry& e : m_entries)
    if (e.URI == URI && e.xmlName() == xmlName) found.push_back(&e);
  return found;
}

std::string TRemotableTypeRegistry::externalPropName(const TRemotableClass& AClass,
                                                     std::string_view InternalName) const {
  // Walks from the class up through its parents, and the first registered rename wins, so a
  // subclass's rename overrides an ancestor's. Ancestors without an entry are skipped.
  for (const TRemotableClass* c = &AClass; c; c = c->parent())
    if (const TRemotableTypeEntry* e = find(*c))
      for (const TExternalPropName& p : e->externalPropNames)
        if (p.InternalName == InternalName) return p.ExternalName;
  return {};
}

XMLTypeName TRemotableTypeRegistry::xmlTypeName(const TTypeInfo& Info) const {
  // Built-in types never need registration: they map to the XML schema namespace under their own
  // name, such as int.
  if (Info.kind() == TypeKind::Simple)
    return {std::string(kXMLSchemaNamespace), std::string(Info.name())};
  if (const TRemotableTypeEntry* e = find(Info)) return {e->URI, e->xmlName()};
  throw SoapError("The type " + messageText(Info.name()) + " is not registered");
}

const char* multiRefOptionName(TObjectMultiRefOption option) {
  switch (option) {
    case TObjectMultiRefOption::ocDefault:
      return "ocDefault";
    case TObjectMultiRefOption::ocMultiRef:
      return "ocMultiRef";
    case TObjectMultiRefOption::ocNoMultiRef:
      return "ocNoMultiRef";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

}  // namespace etq::soap
