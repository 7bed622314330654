/*
 * RecordingRegistrar implements each registration by passing it on to m_next first and then
 * appending a RecordedCall. If the next registrar throws, record is never reached, so the log
 * holds only calls that were accepted. Each entry is tagged with the module name from the most
 * recent beginModule. String views are copied into owned strings, and the enum arguments are
 * stored as their names, so a record stays readable after the call returns.
 */
#include "services/RegistrationRecord.h"

namespace etq::services {

namespace {

// The view is copied into an owned string because the caller's buffer may not outlive the record.
RecordedCall::Argument text(std::string_view s) { return std::string(s); }

}  // namespace

// The module name comes from the last beginModule call, and is empty if none has been made yet.
// Only the address of info is kept, so the type object must outlive the record.
void RecordingRegistrar::record(
    const char* call, const soap::TTypeInfo& info,
    std::vector<std::pair<std::string, RecordedCall::Argument>> arguments) {
  m_calls.push_back({m_module, call, std::move(arguments), &info});
}

// Setting m_module only changes the tag on later records; beginModule itself is not recorded.
void RecordingRegistrar::beginModule(std::string_view module) {
  m_module = std::string(module);
  m_next.beginModule(module);
}

void RecordingRegistrar::RegisterInterface(const soap::TInterfaceType& Info,
                                           std::string_view Namespace,
                                           std::string_view WSDLEncoding, std::string_view Doc,
                                           std::string_view ExtName) {
  // The call is passed on before it is recorded, so a refused call never appears in m_calls.
  m_next.RegisterInterface(Info, Namespace, WSDLEncoding, Doc, ExtName);
  // Info is recorded by its name, while the record's info pointer keeps the object itself for the
  // JSON details.
  record("RegisterInterface", Info,
         {{"Info", text(Info.name())},
          {"Namespace", text(Namespace)},
          {"WSDLEncoding", text(WSDLEncoding)},
          {"Doc", text(Doc)},
          {"ExtName", text(ExtName)}});
}

void RecordingRegistrar::RegisterDefaultSOAPAction(const soap::TInterfaceType& Info,
                                                   std::string_view DefSOAPAction) {
  m_next.RegisterDefaultSOAPAction(Info, DefSOAPAction);
  record("RegisterDefaultSOAPAction", Info,
         {{"Info", text(Info.name())}, {"DefSOAPAction", text(DefSOAPAction)}});
}

void RecordingRegistrar::RegisterInvokeOptions(const soap::TInterfaceType& Info,
                                               soap::TIntfInvokeOption InvokeOption) {
  m_next.RegisterInvokeOptions(Info, InvokeOption);
  // The option is recorded as the text from invokeOptionName. An option that function does not
  // name is recorded as an empty string.
  record(
      "RegisterInvokeOptions", Info,
      {{"Info", text(Info.name())}, {"InvokeOption", std::string(invokeOptionName(InvokeOption))}});
}

void RecordingRegistrar::RegisterMethodInfo(const soap::TInterfaceType& Info,
                                            std::string_view InternalName,
                                            std::string_view ExternalName,
                                            std::string_view ReturnName, unsigned XMLOptions) {
  m_next.RegisterMethodInfo(Info, InternalName, ExternalName, ReturnName, XMLOptions);
  // XMLOptions is kept as the unsigned alternative, so the JSON writes it as a number.
  record("RegisterMethodInfo", Info,
         {{"Info", text(Info.name())},
          {"InternalName", text(InternalName)},
          {"ExternalName", text(ExternalName)},
          {"ReturnName", text(ReturnName)},
          {"XMLOptions", XMLOptions}});
}

void RecordingRegistrar::RegisterParamInfo(const soap::TInterfaceType& Info,
                                           std::string_view MethodName,
                                           std::string_view InternalParamName,
                                           std::string_view ExternalParamName,
                                           std::string_view Namespace, unsigned XMLOptions) {
  m_next.RegisterParamInfo(Info, MethodName, InternalParamName, ExternalParamName, Namespace,
                           XMLOptions);
  record("RegisterParamInfo", Info,
         {{"Info", text(Info.name())},
          {"MethodName", text(MethodName)},
          {"InternalParamName", text(InternalParamName)},
          {"ExternalParamName", text(ExternalParamName)},
          {"Namespace", text(Namespace)},
          {"XMLOptions", XMLOptions}});
}

void RecordingRegistrar::RegisterXSClass(const soap::TRemotableClass& AClass, std::string_view URI,
                                         std::string_view Name, std::string_view ExtName,
                                         bool IsScalar, soap::TObjectMultiRefOption MultiRefOpt) {
  m_next.RegisterXSClass(AClass, URI, Name, ExtName, IsScalar, MultiRefOpt);
  // Unlike the other calls, this one records AClass as info; RegistrationJson relies on that to
  // cast back to TRemotableClass.
  record("RegisterXSClass", AClass,
         {{"AClass", text(AClass.name())},
          {"URI", text(URI)},
          {"Name", text(Name)},
          {"ExtName", text(ExtName)},
          {"IsScalar", IsScalar},
          {"MultiRefOpt", std::string(multiRefOptionName(MultiRefOpt))}});
}

void RecordingRegistrar::RegisterXSInfo(const soap::TTypeInfo& Info, std::string_view URI,
                                        std::string_view Name, std::string_view ExtName) {
  m_next.RegisterXSInfo(Info, URI, Name, ExtName);
  record("RegisterXSInfo", Info,
         {{"Info", text(Info.name())},
          {"URI", text(URI)},
          {"Name", text(Name)},
          {"ExtName", text(ExtName)}});
}

void RecordingRegistrar::RegisterExternalPropName(const soap::TTypeInfo& Info,
                                                  std::string_view InternalName,
                                                  std::string_view ExternalName) {
  m_next.RegisterExternalPropName(Info, InternalName, ExternalName);
  record("RegisterExternalPropName", Info,
         {{"Info", text(Info.name())},
          {"InternalName", text(InternalName)},
          {"ExternalName", text(ExternalName)}});
}

}  // namespace etq::services
