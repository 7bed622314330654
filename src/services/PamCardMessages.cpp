/*
 * Binds the generic literal message code to one transaction. The constructor finds the
 * WSTransacional interface, checks that its execute method takes one object and returns an array
 * of objects, and keeps the request and field classes. newRequest and newField build objects of
 * those classes, writeExecute sends a request through LiteralMessages, and readExecuteAnswer
 * unwraps the result array into field objects.
 */
#include "services/PamCardMessages.h"

#include "soap/SoapError.h"

namespace etq::services {

using soap::SoapError;

namespace {

const soap::TInterfaceType& transactionInterface(const soap::TInvokableClassRegistry& invokable) {
  // Looked up by name; the interface description is taken from the entry found.
  const soap::TInterfaceEntry* entry = invokable.findByName("WSTransacional");
  if (!entry) throw SoapError("The PamCard interface WSTransacional is not registered");
  return *entry->Info;
}

const soap::TMethodDecl& executeMethod(const soap::TInterfaceType& info) {
  const soap::TMethodDecl* m = info.findMethod("execute");
  // This shape check is what the casts in the constructor and itemClass rely on.
  if (!m || m->params.size() != 1 || !m->result ||
      m->params[0].type->kind() != soap::TypeKind::Class ||
      m->result->kind() != soap::TypeKind::Array)
    throw SoapError("WSTransacional.execute is not a request-to-field-list transaction");
  return *m;
}

const soap::TRemotableClass& itemClass(const soap::TTypeInfo& array) {
  const soap::TTypeInfo& item = static_cast<const soap::TArrayType&>(array).item();
  if (item.kind() != soap::TypeKind::Class) throw SoapError("execute answers no list of objects");
  return static_cast<const soap::TRemotableClass&>(item);
}

}  // namespace

// Members initialise in declaration order, each from the one before it: info, then execute, then
// request and field classes, then the messages.
PamCardMessages::PamCardMessages(const soap::TInvokableClassRegistry& invokable,
                                 const soap::TRemotableTypeRegistry& types)
    : m_info(transactionInterface(invokable)),
      m_execute(executeMethod(m_info)),
      m_request(static_cast<const soap::TRemotableClass&>(*m_execute.params[0].type)),
      m_field(itemClass(*m_execute.result)),
      m_messages(invokable, types, m_info) {}

std::unique_ptr<soap::TRemotable> PamCardMessages::newField(const std::string& key,
                                                            const std::string& value) const {
  auto field = std::make_unique<soap::TRemotable>(m_field);
  field->set("key", key);
  field->set("value", value);
  return field;
}

std::unique_ptr<soap::TRemotable> PamCardMessages::newRequest(
    const std::optional<std::string>& context,
    const std::vector<std::pair<std::string, std::string>>& fields) const {
  auto request = std::make_unique<soap::TRemotable>(m_request);
  if (context) request->set("context", *context);
  // With no pairs the fields member is never stored, so the writer omits it instead of writing an
  // empty list.
  if (!fields.empty()) {
    auto list = std::make_unique<soap::TArray>();
    for (const auto& [key, value] : fields) list->items.emplace_back(newField(key, value));
    request->set("fields", std::move(list));
  }
  return request;
}

std::string PamCardMessages::writeExecute(const soap::TRemotable& request) const {
  // Compares class identity, so an object of a derived class is refused here even though the
  // writer would accept it.
  if (&request.classType() != &m_request)
    throw SoapError("execute takes a " + std::string(m_request.name()) + ", not a " +
                    std::string(request.classType().name()));
  // The braces make a one-element Argument list that only lends the request.
  return m_messages.writeRequest("execute", {request});
}

std::vector<std::unique_ptr<soap::TRemotable>> PamCardMessages::readExecuteAnswer(
    std::string_view answer) const {
  soap::TValue result = m_messages.readResult("execute", answer);
  std::vector<std::unique_ptr<soap::TRemotable>> fields;
  // A nil result, or items that are not objects, are dropped; a nil answer gives an empty vector.
  if (auto* list = std::get_if<std::unique_ptr<soap::TArray>>(&result))
    for (soap::TValue& item : (*list)->items)
      if (auto* field = std::get_if<std::unique_ptr<soap::TRemotable>>(&item))
        fields.push_back(std::move(*field));
  return fields;
}

}  // namespace etq::services
