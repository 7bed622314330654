/*
 * Keeps the interfaces registered at start-up. m_interfaces holds the entries in registration
 * order, and m_byInfo maps each TInterfaceType address to its index. RegisterInterface must come
 * first for an interface. After it, RegisterDefaultSOAPAction and RegisterInvokeOptions may each
 * be called once, method entries may be added for methods the type declares, and parameter entries
 * may be added for methods that are already registered. Every mutator calls checkOpen first and
 * throws SoapError once m_closed is set. Lookups resolve wire names, result names and SOAP actions
 * from the stored entries.
 */
#include "soap/InvokableRegistry.h"

#include <algorithm>

#include "soap/AttributeText.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::soap {

namespace {

// This placeholder in a default SOAP action is replaced by the operation name.
constexpr std::string_view kOperationName = "%operationName%";

// "Call Interface.Method.Param", built only when something is refused.
std::string place(std::string_view call, const TInterfaceType& Info, std::string_view method = {},
                  std::string_view param = {}) {
  std::string out = messageText(call) + " " + messageText(Info.name());
  if (!method.empty()) out += "." + messageText(method);
  if (!param.empty()) out += "." + messageText(param);
  return out;
}

}  // namespace

// An empty external name means the internal name is used on the wire.
const std::string& TParamEntry::wireName() const {
  return ExternalParamName.empty() ? InternalParamName : ExternalParamName;
}

const std::string& TMethodEntry::wireName() const {
  return ExternalName.empty() ? InternalName : ExternalName;
}

// With no ReturnName key, the method "GetQuote" gets the result name "GetQuoteResult".
std::string TMethodEntry::resultName() const {
  if (auto name = attributeValue(ReturnName, "ReturnName")) return *name;
  return InternalName + "Result";
}

// Linear search; the first entry with a matching internal name is returned.
const TParamEntry* TMethodEntry::findParam(std::string_view internalName) const {
  for (const TParamEntry& p : params)
    if (p.InternalParamName == internalName) return &p;
  return nullptr;
}

const TMethodEntry* TInterfaceEntry::findMethod(std::string_view internalName) const {
  for (const TMethodEntry& m : methods)
    if (m.InternalName == internalName) return &m;
  return nullptr;
}

std::string TInterfaceEntry::soapAction(std::string_view operation) const {
  // An interface without a default SOAP action gives an empty action.
  if (!DefSOAPAction) return {};
  std::string action = *DefSOAPAction;
  // The search resumes after the inserted name, so an operation name that contains the placeholder
  // is not replaced again. For example, "urn:q#%operationName%" with "Get" gives "urn:q#Get".
  for (size_t at = action.find(kOperationName); at != std::string::npos;
       at = action.find(kOperationName, at + operation.size()))
    action.replace(at, kOperationName.size(), operation);
  return action;
}

void TInvokableClassRegistry::checkOpen(std::string_view call) const {
  if (m_closed)
    throw SoapError(messageText(call) + ": the invokable registry is closed after start-up");
}

// Checks that the registry is open and the interface is registered, then returns its mutable
// entry.
TInterfaceEntry& TInvokableClassRegistry::registered(const TInterfaceType& Info,
                                                     std::string_view call) {
  checkOpen(call);
  const auto at = m_byInfo.find(&Info);
  if (at == m_byInfo.end())
    throw SoapError(place(call, Info) + ": the interface is not registered");
  return m_interfaces[at->second];
}

void TInvokableClassRegistry::RegisterInterface(const TInterfaceType& Info,
                                                std::string_view Namespace,
                                                std::string_view WSDLEncoding, std::string_view Doc,
                                                std::string_view ExtName) {
  constexpr std::string_view call = "RegisterInterface";
  checkOpen(call);
  if (m_byInfo.count(&Info)) throw SoapError(place(call, Info) + ": already registered");
  if (Namespace.empty()) throw SoapError(place(call, Info) + ": needs a namespace");
  // The new entry's index is the vector size before emplace_back.
  m_byInfo.emplace(&Info, m_interfaces.size());
  TInterfaceEntry& e = m_interfaces.emplace_back();
  e.Info = &Info;
  e.Namespace = Namespace;
  e.WSDLEncoding = WSDLEncoding;
  e.Doc = Doc;
  e.ExtName = ExtName;
  // Reserves room for one method entry per declared method.
  e.methods.reserve(Info.methods().size());
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceType& Info,
                                                        std::string_view DefSOAPAction) {
  TInterfaceEntry& e = registered(Info, "RegisterDefaultSOAPAction");
  // A second default SOAP action for the same interface is refused.
  if (e.DefSOAPAction)
    throw SoapError(place("RegisterDefaultSOAPAction", Info) + ": already has one");
  e.DefSOAPAction = std::string(DefSOAPAction);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceType& Info,
                                                    TIntfInvokeOption InvokeOption) {
  TInterfaceEntry& e = registered(Info, "RegisterInvokeOptions");
  // Invoke options are also set only once per interface.
  if (e.InvokeOption) throw SoapError(place("RegisterInvokeOptions", Info) + ": already has them");
  e.InvokeOption = InvokeOption;
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceType& Info,
                                                 std::string_view InternalName,
                                                 std::string_view ExternalName,
                                                 std::string_view ReturnName, unsigned XMLOptions) {
  constexpr std::string_view call = "RegisterMethodInfo";
  TInterfaceEntry& e = registered(Info, call);
  auto refuse = [&](const char* why) {
    return SoapError(place(call, Info, InternalName) + ": " + why);
  };
  // Only methods the interface type declares can be registered.
  if (!Info.findMethod(InternalName)) throw refuse("the interface has no such method");
  if (e.findMethod(InternalName)) throw refuse("already registered");
  // Any bit outside kKnownXMLOptions is refused.
  if (XMLOptions & ~kKnownXMLOptions) throw refuse("unknown XML option bits");
  // ReturnName may be empty or hold only the ReturnName key.
  checkAttributeKeys(ReturnName, {"ReturnName"}, call);
  e.methods.push_back({std::string(InternalName),
                       std::string(ExternalName),
                       std::string(ReturnName),
                       XMLOptions,
                       {}});
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceType& Info,
                                                std::string_view MethodName,
                                                std::string_view InternalParamName,
                                                std::string_view ExternalParamName,
                                                std::string_view Namespace, unsigned XMLOptions) {
  constexpr std::string_view call = "RegisterParamInfo";
  TInterfaceEntry& e = registered(Info, call);
  auto refuse = [&](const char* why) {
    return SoapError(place(call, Info, MethodName, InternalParamName) + ": " + why);
  };
  const TMethodDecl* declared = Info.findMethod(MethodName);
  if (!declared) throw refuse("the interface has no such method");
  // The method entry names the result, so it comes first.
  auto method = std::find_if(e.methods.rbegin(), e.methods.rend(),
                             [&](const TMethodEntry& m) { return m.InternalName == MethodName; });
  if (method == e.methods.rend()) throw refuse("the method is not registered");
  // Besides declared parameters, the result can take an entry under the name returned by
  // resultName, but only if the method declares a result.
  if (!declared->findParam(InternalParamName) &&
      !(declared->result && InternalParamName == method->resultName()))
    throw refuse("neither a parameter nor the result of the method");
  if (method->findParam(InternalParamName)) throw refuse("already registered");
  if (XMLOptions & ~kKnownXMLOptions) throw refuse("unknown XML option bits");
  // Namespace text may hold Namespace, then ArrayItemName, and nothing else.
  checkAttributeKeys(Namespace, {"Namespace", "ArrayItemName"}, call);
  method->params.push_back({std::string(InternalParamName), std::string(ExternalParamName),
                            std::string(Namespace), XMLOptions});
}

// Looks up by type address; returns null for an interface that was never registered.
const TInterfaceEntry* TInvokableClassRegistry::find(const TInterfaceType& Info) const {
  const auto at = m_byInfo.find(&Info);
  return at == m_byInfo.end() ? nullptr : &m_interfaces[at->second];
}

// Linear search by the type's name; the first match in registration order is returned.
const TInterfaceEntry* TInvokableClassRegistry::findByName(std::string_view name) const {
  for (const TInterfaceEntry& e : m_interfaces)
    if (e.Info->name() == name) return &e;
  return nullptr;
}

// Only ioDocument has a name; any other value gives an empty string.
const char* invokeOptionName(TIntfInvokeOption option) {
  switch (option) {
    case TIntfInvokeOption::ioDocument:
      return "ioDocument";
  }
  return "";
}

}  // namespace etq::soap
