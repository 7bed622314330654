#include "soap/InvokableRegistry.h"

#include <algorithm>

#include "soap/AttributeText.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::soap {

namespace {

constexpr std::string_view kOperationName = "%operationName%";

void checkOptions(unsigned options, std::string_view what) {
  if (options & ~kKnownXMLOptions)
    throw SoapError(std::string(what) + ": unknown XML option bits " + std::to_string(options));
}

}  // namespace

const std::string& TParamEntry::wireName() const {
  return ExternalParamName.empty() ? InternalParamName : ExternalParamName;
}

const std::string& TMethodEntry::wireName() const {
  return ExternalName.empty() ? InternalName : ExternalName;
}

std::string TMethodEntry::resultName() const {
  if (auto name = attributeValue(ReturnName, "ReturnName")) return *name;
  return InternalName + "Result";
}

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
  if (!DefSOAPAction) return {};
  std::string action = *DefSOAPAction;
  for (size_t at = action.find(kOperationName); at != std::string::npos;
       at = action.find(kOperationName, at + operation.size()))
    action.replace(at, kOperationName.size(), operation);
  return action;
}

void TInvokableClassRegistry::checkOpen(std::string_view call) const {
  if (m_closed)
    throw SoapError(std::string(call) + ": the invokable registry is closed after start-up");
}

TInterfaceEntry& TInvokableClassRegistry::registered(const TInterfaceType& Info,
                                                     std::string_view call) {
  checkOpen(call);
  for (TInterfaceEntry& e : m_interfaces)
    if (e.Info == &Info) return e;
  throw SoapError(std::string(call) + ": interface " + Info.name() + " is not registered");
}

void TInvokableClassRegistry::RegisterInterface(const TInterfaceType& Info,
                                                const std::string& Namespace,
                                                const std::string& WSDLEncoding,
                                                const std::string& Doc,
                                                const std::string& ExtName) {
  checkOpen("RegisterInterface");
  if (find(Info))
    throw SoapError("RegisterInterface: interface " + Info.name() + " is already registered");
  if (Namespace.empty())
    throw SoapError("RegisterInterface: interface " + Info.name() + " needs a namespace");
  m_interfaces.push_back({&Info, Namespace, WSDLEncoding, Doc, ExtName, {}, {}, {}});
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceType& Info,
                                                        const std::string& DefSOAPAction) {
  TInterfaceEntry& e = registered(Info, "RegisterDefaultSOAPAction");
  if (e.DefSOAPAction)
    throw SoapError("RegisterDefaultSOAPAction: " + Info.name() + " already has one");
  e.DefSOAPAction = DefSOAPAction;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceType& Info,
                                                    TIntfInvokeOption InvokeOption) {
  TInterfaceEntry& e = registered(Info, "RegisterInvokeOptions");
  if (e.InvokeOption)
    throw SoapError("RegisterInvokeOptions: " + Info.name() + " already has them");
  e.InvokeOption = InvokeOption;
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceType& Info,
                                                 const std::string& InternalName,
                                                 const std::string& ExternalName,
                                                 const std::string& ReturnName,
                                                 unsigned XMLOptions) {
  TInterfaceEntry& e = registered(Info, "RegisterMethodInfo");
  const std::string what = "RegisterMethodInfo " + Info.name() + "." + InternalName;
  if (!Info.findMethod(InternalName)) throw SoapError(what + ": the interface has no such method");
  if (e.findMethod(InternalName)) throw SoapError(what + ": already registered");
  checkAttributeKeys(ReturnName, {"ReturnName"}, what);
  checkOptions(XMLOptions, what);
  e.methods.push_back({InternalName, ExternalName, ReturnName, XMLOptions, {}});
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceType& Info,
                                                const std::string& MethodName,
                                                const std::string& InternalParamName,
                                                const std::string& ExternalParamName,
                                                const std::string& Namespace, unsigned XMLOptions) {
  TInterfaceEntry& e = registered(Info, "RegisterParamInfo");
  const std::string what =
      "RegisterParamInfo " + Info.name() + "." + MethodName + "." + InternalParamName;
  const TMethodDecl* declared = Info.findMethod(MethodName);
  if (!declared) throw SoapError(what + ": the interface has no such method");
  // The method entry names the result, so it comes first.
  auto method = std::find_if(e.methods.begin(), e.methods.end(),
                             [&](const TMethodEntry& m) { return m.InternalName == MethodName; });
  if (method == e.methods.end()) throw SoapError(what + ": the method is not registered");
  const bool isResult = declared->result && InternalParamName == method->resultName();
  if (!isResult && !declared->findParam(InternalParamName))
    throw SoapError(what + ": neither a parameter nor the result of the method");
  if (method->findParam(InternalParamName)) throw SoapError(what + ": already registered");
  checkAttributeKeys(Namespace, {"Namespace", "ArrayItemName"}, what);
  checkOptions(XMLOptions, what);
  method->params.push_back({InternalParamName, ExternalParamName, Namespace, XMLOptions});
}

const TInterfaceEntry* TInvokableClassRegistry::find(const TInterfaceType& Info) const {
  for (const TInterfaceEntry& e : m_interfaces)
    if (e.Info == &Info) return &e;
  return nullptr;
}

const TInterfaceEntry* TInvokableClassRegistry::findByName(std::string_view name) const {
  for (const TInterfaceEntry& e : m_interfaces)
    if (e.Info->name() == name) return &e;
  return nullptr;
}

const char* invokeOptionName(TIntfInvokeOption option) {
  switch (option) {
    case TIntfInvokeOption::ioDocument:
      return "ioDocument";
  }
  return "";
}

}  // namespace etq::soap
