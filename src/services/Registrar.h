/*
 * Declares the single interface through which contract modules register interfaces, methods,
 * parameters and types, and provides RegistriesRegistrar, which passes each call unchanged to the
 * invokable or the remotable-type registry. Because callers only see Registrar, a decorator such
 * as RecordingRegistrar can sit in front of RegistriesRegistrar and observe the same calls. Call
 * beginModule before a module's registrations. Within one interface, RegisterInterface must come
 * first; the invokable registry refuses the other interface calls until it has run.
 */
#pragma once

#include <string>
#include <string_view>

#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services {

// The registration operations the contract modules call, with the SOAP run
// time's arguments in its order. The first five go to the invokable
// registry, the last three to the remotable-type registry.
class Registrar {
 public:
  // The destructor is virtual so that a registrar can be destroyed through a Registrar reference
  // or pointer.
  virtual ~Registrar() = default;

  // The contract module whose registrations follow.
  virtual void beginModule(std::string_view module) = 0;

  // The interface's namespace must be non-empty. Every other call for this Info depends on this
  // one having been made earlier.
  virtual void RegisterInterface(const soap::TInterfaceType& Info, std::string_view Namespace,
                                 std::string_view WSDLEncoding, std::string_view Doc,
                                 std::string_view ExtName) = 0;
  virtual void RegisterDefaultSOAPAction(const soap::TInterfaceType& Info,
                                         std::string_view DefSOAPAction) = 0;
  virtual void RegisterInvokeOptions(const soap::TInterfaceType& Info,
                                     soap::TIntfInvokeOption InvokeOption) = 0;
  // A method must be registered here before any RegisterParamInfo call for it. The invokable
  // registry refuses a parameter whose method entry does not exist yet.
  virtual void RegisterMethodInfo(const soap::TInterfaceType& Info, std::string_view InternalName,
                                  std::string_view ExternalName, std::string_view ReturnName,
                                  unsigned XMLOptions) = 0;
  // InternalParamName may also be the method's result name. Namespace is attribute text whose
  // keys, in order, may only be Namespace and ArrayItemName.
  virtual void RegisterParamInfo(const soap::TInterfaceType& Info, std::string_view MethodName,
                                 std::string_view InternalParamName,
                                 std::string_view ExternalParamName, std::string_view Namespace,
                                 unsigned XMLOptions) = 0;
  virtual void RegisterXSClass(const soap::TRemotableClass& AClass, std::string_view URI,
                               std::string_view Name, std::string_view ExtName, bool IsScalar,
                               soap::TObjectMultiRefOption MultiRefOpt) = 0;
  virtual void RegisterXSInfo(const soap::TTypeInfo& Info, std::string_view URI,
                              std::string_view Name, std::string_view ExtName) = 0;
  virtual void RegisterExternalPropName(const soap::TTypeInfo& Info, std::string_view InternalName,
                                        std::string_view ExternalName) = 0;
};

// Registers with a pair of registries.
class RegistriesRegistrar final : public Registrar {
 public:
  // Holds references to both registries without owning them, so the registries must outlive this
  // object.
  RegistriesRegistrar(soap::TInvokableClassRegistry& invokable, soap::TRemotableTypeRegistry& types)
      : m_invokable(invokable), m_types(types) {}

  // The module name is dropped because neither registry keeps track of modules.
  void beginModule(std::string_view) override {}
  void RegisterInterface(const soap::TInterfaceType& Info, std::string_view Namespace,
                         std::string_view WSDLEncoding, std::string_view Doc,
                         std::string_view ExtName) override {
    // Refusals from the registry are thrown as SoapError and reach the caller unchanged.
    m_invokable.RegisterInterface(Info, Namespace, WSDLEncoding, Doc, ExtName);
  }
  void RegisterDefaultSOAPAction(const soap::TInterfaceType& Info,
                                 std::string_view DefSOAPAction) override {
    m_invokable.RegisterDefaultSOAPAction(Info, DefSOAPAction);
  }
  void RegisterInvokeOptions(const soap::TInterfaceType& Info,
                             soap::TIntfInvokeOption InvokeOption) override {
    m_invokable.RegisterInvokeOptions(Info, InvokeOption);
  }
  void RegisterMethodInfo(const soap::TInterfaceType& Info, std::string_view InternalName,
                          std::string_view ExternalName, std::string_view ReturnName,
                          unsigned XMLOptions) override {
    m_invokable.RegisterMethodInfo(Info, InternalName, ExternalName, ReturnName, XMLOptions);
  }
  void RegisterParamInfo(const soap::TInterfaceType& Info, std::string_view MethodName,
                         std::string_view InternalParamName, std::string_view ExternalParamName,
                         std::string_view Namespace, unsigned XMLOptions) override {
    m_invokable.RegisterParamInfo(Info, MethodName, InternalParamName, ExternalParamName, Namespace,
                                  XMLOptions);
  }
  void RegisterXSClass(const soap::TRemotableClass& AClass, std::string_view URI,
                       std::string_view Name, std::string_view ExtName, bool IsScalar,
                       soap::TObjectMultiRefOption MultiRefOpt) override {
    m_types.RegisterXSClass(AClass, URI, Name, ExtName, IsScalar, MultiRefOpt);
  }
  void RegisterXSInfo(const soap::TTypeInfo& Info, std::string_view URI, std::string_view Name,
                      std::string_view ExtName) override {
    m_types.RegisterXSInfo(Info, URI, Name, ExtName);
  }
  void RegisterExternalPropName(const soap::TTypeInfo& Info, std::string_view InternalName,
                                std::string_view ExternalName) override {
    m_types.RegisterExternalPropName(Info, InternalName, ExternalName);
  }

 private:
  // Receives the five interface, method and parameter calls.
  soap::TInvokableClassRegistry& m_invokable;
  // Receives the three type-registration calls.
  soap::TRemotableTypeRegistry& m_types;
};

}  // namespace etq::services
