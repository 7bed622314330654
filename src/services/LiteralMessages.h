#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "soap/InvokableRegistry.h"
#include "soap/Remotable.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services {

// Writes the requests and reads the answers of one document-style (literal)
// interface, SOAP 1.1, from what the registries hold: element names from
// the method and parameter entries, namespaces unless an element is
// unqualified, optional fields only while their _Specified flag is set,
// unbounded arrays as repeated elements with no wrapper, nil as xsi:nil.
// Throws soap::SoapError for what it cannot write or read.
class LiteralMessages {
 public:
  // One argument: a value, or an object that is only lent to the writer.
  class Argument {
   public:
    Argument(const soap::TValue& value) : m_value(&value) {}
    Argument(const soap::TRemotable& object) : m_object(&object) {}
    Argument(std::nullptr_t) {}
    const soap::TValue* value() const { return m_value; }
    const soap::TRemotable* object() const { return m_object; }

   private:
    const soap::TValue* m_value = nullptr;
    const soap::TRemotable* m_object = nullptr;
  };

  LiteralMessages(const soap::TInvokableClassRegistry& invokable,
                  const soap::TRemotableTypeRegistry& types, const soap::TInterfaceType& Info);

  // `arguments`: one value per parameter the method declares, in order
  // (out parameters are not sent and may be null).
  std::string writeRequest(std::string_view method, const std::vector<Argument>& arguments) const;
  // The method's result, read from an answer envelope.
  soap::TValue readResult(std::string_view method, std::string_view answer) const;

 private:
  const soap::TMethodDecl& declared(std::string_view method) const;

  const soap::TInvokableClassRegistry& m_invokable;
  const soap::TRemotableTypeRegistry& m_types;
  const soap::TInterfaceType& m_info;
  const soap::TInterfaceEntry& m_entry;
};

inline constexpr std::string_view kSoapEnvelopeNamespace =
    "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view kXMLSchemaInstanceNamespace =
    "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace etq::services
