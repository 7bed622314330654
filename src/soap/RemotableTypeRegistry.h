#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "soap/TypeInfo.h"

namespace etq::soap {

enum class TObjectMultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

struct TExternalPropName {
  std::string InternalName;
  std::string ExternalName;  // attribute text: ArrayItemName
};

struct TRemotableTypeEntry {
  const TTypeInfo* Info = nullptr;
  std::string URI;
  std::string Name;     // the internal name
  std::string ExtName;  // the XML name when it differs from Name
  bool IsScalar = false;
  TObjectMultiRefOption MultiRefOpt = TObjectMultiRefOption::ocDefault;
  std::vector<TExternalPropName> externalPropNames;  // in registration order

  const std::string& xmlName() const { return ExtName.empty() ? Name : ExtName; }
};

// The XML identity of a type: a registered one's namespace and XML name, or
// a built-in type's in the XML schema namespace.
struct XMLTypeName {
  std::string URI;
  std::string name;
};

// The remotable-type registry: one entry per data-contract class, array type
// and enumeration that a contract module registered. Several entries may
// share a namespace and XML name (a field class and its element class, or
// one type registered by several contract modules); each refers to its own
// descriptor. Filled by the contract modules in one thread, then closed.
class TRemotableTypeRegistry {
 public:
  TRemotableTypeRegistry() = default;
  TRemotableTypeRegistry(const TRemotableTypeRegistry&) = delete;
  TRemotableTypeRegistry& operator=(const TRemotableTypeRegistry&) = delete;

  void RegisterXSClass(const TRemotableClass& AClass, std::string_view URI, std::string_view Name,
                       std::string_view ExtName = {}, bool IsScalar = false,
                       TObjectMultiRefOption MultiRefOpt = TObjectMultiRefOption::ocDefault);
  // An enumeration or an array type.
  void RegisterXSInfo(const TTypeInfo& Info, std::string_view URI, std::string_view Name,
                      std::string_view ExtName = {});
  void RegisterExternalPropName(const TTypeInfo& Info, std::string_view InternalName,
                                std::string_view ExternalName);

  void close() { m_closed = true; }
  bool closed() const { return m_closed; }

  const std::vector<TRemotableTypeEntry>& entries() const { return m_entries; }
  const TRemotableTypeEntry* find(const TTypeInfo& Info) const;
  // Every entry of that namespace and XML name, in registration order.
  std::vector<const TRemotableTypeEntry*> findXML(std::string_view URI,
                                                  std::string_view xmlName) const;
  // The registered external name of a class's property, looked up on the
  // class and then on its ancestors; empty when none is registered.
  std::string externalPropName(const TRemotableClass& AClass, std::string_view InternalName) const;
  // Throws SoapError for a type that is neither built in nor registered.
  XMLTypeName xmlTypeName(const TTypeInfo& Info) const;

 private:
  void add(std::string_view call, const TTypeInfo& Info, std::string_view URI,
           std::string_view Name, std::string_view ExtName, bool IsScalar,
           TObjectMultiRefOption MultiRefOpt);

  std::vector<TRemotableTypeEntry> m_entries;
  std::unordered_map<const TTypeInfo*, size_t> m_byInfo;
  bool m_closed = false;
};

const char* multiRefOptionName(TObjectMultiRefOption option);

}  // namespace etq::soap
