#pragma once

#include <QXmlStreamReader>
#include <string_view>

#include "services/LiteralXml.h"
#include "soap/Remotable.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services::literal {

// Reads literal XML elements into values of registered types. Unknown
// elements are skipped; throws soap::SoapError, with the line, for
// malformed XML and for text that does not fit its type.
class Reader {
 public:
  Reader(const soap::TRemotableTypeRegistry& types, std::string_view text)
      : m_types(types), m_xml(QByteArray(text.data(), static_cast<qsizetype>(text.size()))) {}

  QXmlStreamReader& xml() { return m_xml; }

  [[noreturn]] void fail(const std::string& why);
  // Moves to the next child start element; false at the parent's end.
  bool nextChild();
  // At a start element: reads it whole as a value of `type`. The items of
  // an array are the child elements named `itemName` (any, when empty).
  soap::TValue value(const soap::TTypeInfo& type, const std::string& itemName = {});

 private:
  void check();
  soap::TValue scalar(const soap::TTypeInfo& type, const std::string& text);
  soap::TValue object(const soap::TRemotableClass& cls);
  soap::TValue array(const soap::TArrayType& type, const std::string& itemName);

  const soap::TRemotableTypeRegistry& m_types;
  QXmlStreamReader m_xml;
};

}  // namespace etq::services::literal
