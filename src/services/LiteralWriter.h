#pragma once

#include <QByteArray>
#include <QXmlStreamWriter>

#include "services/LiteralXml.h"
#include "soap/Remotable.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services::literal {

// Writes values as literal XML elements, by the types and options the
// registry holds. Throws soap::SoapError for a value it cannot write.
class Writer {
 public:
  Writer(const soap::TRemotableTypeRegistry& types, QByteArray& out)
      : m_types(types), m_xml(&out) {}

  QXmlStreamWriter& xml() { return m_xml; }

  void value(const Element& e, const soap::TTypeInfo& type, const soap::TValue& v);
  // An object lent by the caller.
  void object(const Element& e, const soap::TTypeInfo& type, const soap::TRemotable& o);

 private:
  void start(const Element& e);
  std::string itemName(const soap::TArrayType& type, const std::string& registered) const;
  void object(const Element& e, const soap::TRemotable& object);
  void unbounded(const Element& e, const soap::TArrayType& type, const soap::TValue& v);
  void array(const Element& e, const soap::TArrayType& type, const soap::TArray& items);

  const soap::TRemotableTypeRegistry& m_types;
  QXmlStreamWriter m_xml;
};

}  // namespace etq::services::literal
