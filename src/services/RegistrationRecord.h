/*
 * Defines the log entry for one registration call and the registrar that writes those entries.
 * RecordingRegistrar wraps another Registrar and appends a RecordedCall after each call that the
 * wrapped registrar accepts. registrationCallsJson later turns calls() into JSON.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/Registrar.h"

namespace etq::services {

// One registration call as a contract module made it: the operation, its
// arguments by the run time's names in order, and the type it describes.
struct RecordedCall {
  using Argument = std::variant<std::string, unsigned, bool>;

  // Holds the name from the last beginModule before the call.
  std::string module;
  // Holds the operation's name. RegistrationJson compares it with "RegisterXSClass" and
  // "RegisterXSInfo" to choose which extra details to write.
  std::string call;
  std::vector<std::pair<std::string, Argument>> arguments;
  // Not owned; it must stay valid for as long as the record is read.
  const soap::TTypeInfo* info = nullptr;  // Info or AClass
};

// Records every call in order and passes it on (the registries still check
// each one).
class RecordingRegistrar final : public Registrar {
 public:
  // Does not take ownership of next, which must outlive this registrar.
  explicit RecordingRegistrar(Registrar& next) : m_next(next) {}

  // Entries are in call order, and refused calls are absent.
  const std::vector<RecordedCall>& calls() const { return m_calls; }

  void beginModule(std::string_view module) override;
  void RegisterInterface(const soap::TInterfaceType& Info, std::string_view Namespace,
                         std::string_view WSDLEncoding, std::string_view Doc,
                         std::string_view ExtName) override;
  void RegisterDefaultSOAPAction(const soap::TInterfaceType& Info,
                                 std::string_view DefSOAPAction) override;
  void RegisterInvokeOptions(const soap::TInterfaceType& Info,
                             soap::TIntfInvokeOption InvokeOption) override;
  void RegisterMethodInfo(const soap::TInterfaceType& Info, std::string_view InternalName,
                          std::string_view ExternalName, std::string_view ReturnName,
                          unsigned XMLOptions) override;
  void RegisterParamInfo(const soap::TInterfaceType& Info, std::string_view MethodName,
                         std::string_view InternalParamName, std::string_view ExternalParamName,
                         std::string_view Namespace, unsigned XMLOptions) override;
  void RegisterXSClass(const soap::TRemotableClass& AClass, std::string_view URI,
                       std::string_view Name, std::string_view ExtName, bool IsScalar,
                       soap::TObjectMultiRefOption MultiRefOpt) override;
  void RegisterXSInfo(const soap::TTypeInfo& Info, std::string_view URI, std::string_view Name,
                      std::string_view ExtName) override;
  void RegisterExternalPropName(const soap::TTypeInfo& Info, std::string_view InternalName,
                                std::string_view ExternalName) override;

 private:
  void record(const char* call, const soap::TTypeInfo& info,
              std::vector<std::pair<std::string, RecordedCall::Argument>> arguments);

  Registrar& m_next;
  // Starts empty until the first beginModule call.
  std::string m_module;
  std::vector<RecordedCall> m_calls;
};

}  // namespace etq::services
