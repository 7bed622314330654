#include "services/RegistrationRecord.h"

namespace etq::services {

void RecordingRegistrar::record(
    const char* call, const soap::TTypeInfo& info,
    std::vector<std::pair<std::string, RecordedCall::Argument>> arguments) {
  m_calls.push_back({m_module, call, std::move(arguments), &info});
}

void RecordingRegistrar::beginModule(const std::string& module) {
  m_module = module;
  m_next.beginModule(module);
}

void RecordingRegistrar::RegisterInterface(const soap::TInterfaceType& Info,
                                           const std::string& Namespace,
                                           const std::string& WSDLEncoding, const std::string& Doc,
                                           const std::string& ExtName) {
  m_next.RegisterInterface(Info, Namespace, WSDLEncoding, Doc, ExtName);
  record("RegisterInterface", Info,
         {{"Info", Info.name()},
          {"Namespace", Namespace},
          {"WSDLEncoding", WSDLEncoding},
          {"Doc", Doc},
          {"ExtName", ExtName}});
}

void RecordingRegistrar::RegisterDefaultSOAPAction(const soap::TInterfaceType& Info,
                                                   const std::string& DefSOAPAction) {
  m_next.RegisterDefaultSOAPAction(Info, DefSOAPAction);
  record("RegisterDefaultSOAPAction", Info,
         {{"Info", Info.name()}, {"DefSOAPAction", DefSOAPAction}});
}

void RecordingRegistrar::RegisterInvokeOptions(const soap::TInterfaceType& Info,
                                               soap::TIntfInvokeOption InvokeOption) {
  m_next.RegisterInvokeOptions(Info, InvokeOption);
  record("RegisterInvokeOptions", Info,
         {{"Info", Info.name()}, {"InvokeOption", std::string(invokeOptionName(InvokeOption))}});
}

void RecordingRegistrar::RegisterMethodInfo(const soap::TInterfaceType& Info,
                                            const std::string& InternalName,
                                            const std::string& ExternalName,
                                            const std::string& ReturnName, unsigned XMLOptions) {
  m_next.RegisterMethodInfo(Info, InternalName, ExternalName, ReturnName, XMLOptions);
  record("RegisterMethodInfo", Info,
         {{"Info", Info.name()},
          {"InternalName", InternalName},
          {"ExternalName", ExternalName},
          {"ReturnName", ReturnName},
          {"XMLOptions", XMLOptions}});
}

void RecordingRegistrar::RegisterParamInfo(const soap::TInterfaceType& Info,
                                           const std::string& MethodName,
                                           const std::string& InternalParamName,
                                           const std::string& ExternalParamName,
                                           const std::string& Namespace, unsigned XMLOptions) {
  m_next.RegisterParamInfo(Info, MethodName, InternalParamName, ExternalParamName, Namespace,
                           XMLOptions);
  record("RegisterParamInfo", Info,
         {{"Info", Info.name()},
          {"MethodName", MethodName},
          {"InternalParamName", InternalParamName},
          {"ExternalParamName", ExternalParamName},
          {"Namespace", Namespace},
          {"XMLOptions", XMLOptions}});
}

void RecordingRegistrar::RegisterXSClass(const soap::TRemotableClass& AClass,
                                         const std::string& URI, const std::string& Name,
                                         const std::string& ExtName, bool IsScalar,
                                         soap::TObjectMultiRefOption MultiRefOpt) {
  m_next.RegisterXSClass(AClass, URI, Name, ExtName, IsScalar, MultiRefOpt);
  record("RegisterXSClass", AClass,
         {{"AClass", AClass.name()},
          {"URI", URI},
          {"Name", Name},
          {"ExtName", ExtName},
          {"IsScalar", IsScalar},
          {"MultiRefOpt", std::string(multiRefOptionName(MultiRefOpt))}});
}

void RecordingRegistrar::RegisterXSInfo(const soap::TTypeInfo& Info, const std::string& URI,
                                        const std::string& Name, const std::string& ExtName) {
  m_next.RegisterXSInfo(Info, URI, Name, ExtName);
  record("RegisterXSInfo", Info,
         {{"Info", Info.name()}, {"URI", URI}, {"Name", Name}, {"ExtName", ExtName}});
}

void RecordingRegistrar::RegisterExternalPropName(const soap::TTypeInfo& Info,
                                                  const std::string& InternalName,
                                                  const std::string& ExternalName) {
  m_next.RegisterExternalPropName(Info, InternalName, ExternalName);
  record("RegisterExternalPropName", Info,
         {{"Info", Info.name()}, {"InternalName", InternalName}, {"ExternalName", ExternalName}});
}

}  // namespace etq::services
