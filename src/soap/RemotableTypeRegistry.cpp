#include "soap/RemotableTypeRegistry.h"

#include "soap/AttributeText.h"
#include "soap/SoapError.h"

namespace etq::soap {

void TRemotableTypeRegistry::add(TRemotableTypeEntry entry, std::string_view call) {
  const std::string what = std::string(call) + " " + entry.Name;
  if (m_closed) throw SoapError(what + ": the remotable-type registry is closed after start-up");
  if (entry.Name != entry.Info->name())
    throw SoapError(what + ": the name differs from the type's own, " + entry.Info->name());
  if (entry.URI.empty()) throw SoapError(what + ": needs a namespace");
  if (entry.ExtName == entry.Name)
    throw SoapError(what + ": an external name is given only when it differs from the name");
  if (m_byInfo.count(entry.Info)) throw SoapError(what + ": already registered");
  m_byInfo.emplace(entry.Info, m_entries.size());
  m_entries.push_back(std::move(entry));
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass& AClass, const std::string& URI,
                                             const std::string& Name, const std::string& ExtName,
                                             bool IsScalar, TObjectMultiRefOption MultiRefOpt) {
  add({&AClass, URI, Name, ExtName, IsScalar, MultiRefOpt, {}}, "RegisterXSClass");
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo& Info, const std::string& URI,
                                            const std::string& Name, const std::string& ExtName) {
  if (Info.kind() != TypeKind::Enumeration && Info.kind() != TypeKind::Array)
    throw SoapError("RegisterXSInfo " + Name + ": only enumerations and array types");
  add({&Info, URI, Name, ExtName, false, TObjectMultiRefOption::ocDefault, {}}, "RegisterXSInfo");
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo& Info,
                                                      const std::string& InternalName,
                                                      const std::string& ExternalName) {
  const std::string what = "RegisterExternalPropName " + Info.name() + "." + InternalName;
  if (m_closed) throw SoapError(what + ": the remotable-type registry is closed after start-up");
  const auto at = m_byInfo.find(&Info);
  if (at == m_byInfo.end() || Info.kind() != TypeKind::Class)
    throw SoapError(what + ": not a registered class");
  if (!static_cast<const TRemotableClass&>(Info).findField(InternalName))
    throw SoapError(what + ": the class has no such property");
  TRemotableTypeEntry& entry = m_entries[at->second];
  for (const TExternalPropName& p : entry.externalPropNames)
    if (p.InternalName == InternalName) throw SoapError(what + ": already registered");
  checkAttributeKeys(ExternalName, {"ArrayItemName"}, what);
  entry.externalPropNames.push_back({InternalName, ExternalName});
}

const TRemotableTypeEntry* TRemotableTypeRegistry::find(const TTypeInfo& Info) const {
  const auto at = m_byInfo.find(&Info);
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
  for (const TRemotableClass* c = &AClass; c; c = c->parent())
    if (const TRemotableTypeEntry* e = find(*c))
      for (const TExternalPropName& p : e->externalPropNames)
        if (p.InternalName == InternalName) return p.ExternalName;
  return {};
}

XMLTypeName TRemotableTypeRegistry::xmlTypeName(const TTypeInfo& Info) const {
  if (Info.kind() == TypeKind::Simple) return {std::string(kXMLSchemaNamespace), Info.name()};
  if (const TRemotableTypeEntry* e = find(Info)) return {e->URI, e->xmlName()};
  throw SoapError("The type " + Info.name() + " is not registered");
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
  return "";
}

}  // namespace etq::soap
