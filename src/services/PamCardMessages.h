#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/LiteralMessages.h"

namespace etq::services {

// PamCard's one transaction, `execute`: a request of a context text and key
// and value fields, an answer that is a list of key and value fields. Built
// from the registries the PamCard contract module filled.
class PamCardMessages {
 public:
  PamCardMessages(const soap::TInvokableClassRegistry& invokable,
                  const soap::TRemotableTypeRegistry& types);

  // A `requestTO`: the context when given, and one `fieldTO` per pair in
  // order (the field list is left out when there are none).
  std::unique_ptr<soap::TRemotable> newRequest(
      const std::optional<std::string>& context,
      const std::vector<std::pair<std::string, std::string>>& fields) const;
  std::unique_ptr<soap::TRemotable> newField(const std::string& key,
                                             const std::string& value) const;

  std::string writeExecute(const soap::TRemotable& request) const;
  // The answer's `fieldTO` objects, in order.
  std::vector<std::unique_ptr<soap::TRemotable>> readExecuteAnswer(std::string_view answer) const;

  const soap::TRemotableClass& requestClass() const { return m_request; }
  const soap::TRemotableClass& fieldClass() const { return m_field; }

 private:
  const soap::TInterfaceType& m_info;
  const soap::TMethodDecl& m_execute;
  const soap::TRemotableClass& m_request;
  const soap::TRemotableClass& m_field;
  LiteralMessages m_messages;
};

}  // namespace etq::services
