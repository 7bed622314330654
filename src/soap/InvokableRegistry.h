#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "soap/TypeInfo.h"

namespace etq::soap {

enum class TIntfInvokeOption {
  ioDocument,  // document-style, literal messages
};

struct TParamEntry {
  std::string InternalParamName;
  std::string ExternalParamName;
  std::string Namespace;  // attribute text: Namespace and/or ArrayItemName
  unsigned XMLOptions = 0;

  // The element name on the wire.
  const std::string& wireName() const;
};

struct TMethodEntry {
  std::string InternalName;
  std::string ExternalName;
  std::string ReturnName;  // attribute text: ReturnName
  unsigned XMLOptions = 0;
  std::vector<TParamEntry> params;  // in registration order

  const std::string& wireName() const;
  // The result element's name: the ReturnName item, else the method's name
  // followed by "Result".
  std::string resultName() const;
  const TParamEntry* findParam(std::string_view internalName) const;
};

struct TInterfaceEntry {
  const TInterfaceType* Info = nullptr;
  std::string Namespace;
  std::string WSDLEncoding;
  std::string Doc;
  std::string ExtName;
  std::optional<std::string> DefSOAPAction;
  // None registered: the run time's default, RPC-style messages.
  std::optional<TIntfInvokeOption> InvokeOption;
  std::vector<TMethodEntry> methods;  // in registration order

  const TMethodEntry* findMethod(std::string_view internalName) const;
  // The SOAP action of one operation: the template with "%operationName%"
  // replaced; empty when no template is registered.
  std::string soapAction(std::string_view operation) const;
  bool documentStyle() const { return InvokeOption == TIntfInvokeOption::ioDocument; }
};

// The invokable registry: what each service interface registered. Filled
// by the contract modules, in one thread, then closed; afterwards it only
// answers queries and refuses every registration.
class TInvokableClassRegistry {
 public:
  TInvokableClassRegistry() = default;
  TInvokableClassRegistry(const TInvokableClassRegistry&) = delete;
  TInvokableClassRegistry& operator=(const TInvokableClassRegistry&) = delete;

  void RegisterInterface(const TInterfaceType& Info, std::string_view Namespace,
                         std::string_view WSDLEncoding, std::string_view Doc = {},
                         std::string_view ExtName = {});
  void RegisterDefaultSOAPAction(const TInterfaceType& Info, std::string_view DefSOAPAction);
  void RegisterInvokeOptions(const TInterfaceType& Info, TIntfInvokeOption InvokeOption);
  void RegisterMethodInfo(const TInterfaceType& Info, std::string_view InternalName,
                          std::string_view ExternalName, std::string_view ReturnName,
                          unsigned XMLOptions);
  void RegisterParamInfo(const TInterfaceType& Info, std::string_view MethodName,
                         std::string_view InternalParamName, std::string_view ExternalParamName,
                         std::string_view Namespace, unsigned XMLOptions);

  void close() { m_closed = true; }
  bool closed() const { return m_closed; }

  const std::vector<TInterfaceEntry>& interfaces() const { return m_interfaces; }
  const TInterfaceEntry* find(const TInterfaceType& Info) const;
  // The first interface registered under that name.
  const TInterfaceEntry* findByName(std::string_view name) const;

 private:
  TInterfaceEntry& registered(const TInterfaceType& Info, std::string_view call);
  void checkOpen(std::string_view call) const;

  std::vector<TInterfaceEntry> m_interfaces;
  std::unordered_map<const TInterfaceType*, size_t> m_byInfo;
  bool m_closed = false;
};

const char* invokeOptionName(TIntfInvokeOption option);

}  // namespace etq::soap
