/*
 * Serialises TValues as literal XML through a QXmlStreamWriter that writes into the caller's
 * buffer. value checks each value against its type and dispatches: nil becomes an empty element
 * with xsi:nil, objects write each stored field of their class, arrays get a wrapper element, and
 * unbounded array fields repeat as siblings. Element carries the namespace, name, options and item
 * name each level passes down.
 */
#include "services/LiteralWriter.h"

#include <charconv>

#include "base/XmlText.h"
#include "services/LiteralMessages.h"
#include "soap/AttributeText.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::services::literal {

using soap::SoapError;
using soap::TValue;

QString envelopeNamespace() { return q(kSoapEnvelopeNamespace); }
QString instanceNamespace() { return q(kXMLSchemaInstanceNamespace); }

// Empty attribute text, or text without ArrayItemName, gives an empty name.
std::string arrayItemName(std::string_view attributeText) {
  if (attributeText.empty()) return {};
  return soap::attributeValue(attributeText, "ArrayItemName").value_or("");
}

namespace {

// A text value goes as XML may hold it: QXmlStreamWriter would drop a
// character XML forbids without a word.
std::string scalarText(const TValue& v) {
  // Strings pass through xmlLegalText before QXmlStreamWriter sees them.
  if (const auto* t = std::get_if<std::string>(&v)) return xmlLegalText(*t);
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* d = std::get_if<double>(&v)) {
    // to_chars with no format writes the shortest text that reads back to the same double.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
    return std::string(buffer, end);
  }
  if (const auto* d = std::get_if<std::unique_ptr<soap::TXSDecimal>>(&v))
    return (*d)->DecimalString();
  if (const auto* d = std::get_if<std::unique_ptr<soap::TXSDateTime>>(&v))
    return (*d)->NativeToXS();
  throw SoapError("Not a simple value");
}

}  // namespace

void Writer::value(const Element& e, const soap::TTypeInfo& type, const TValue& v) {
  // An empty value is written only when the element has xoNillable; otherwise it throws with the
  // element name.
  if (std::holds_alternative<std::monostate>(v)) {
    if (!soap::hasOption(e.options, soap::xoNillable))
      throw SoapError(s(e.name) + " has no value and may not be nil");
    start(e);
    m_xml.writeAttribute(instanceNamespace(), QStringLiteral("nil"), QStringLiteral("true"));
    m_xml.writeEndElement();
    return;
  }
  // checkValue runs before dispatch so that the std::get calls below meet the alternative the type
  // implies.
  soap::checkValue(type, v, s(e.name));
  if (type.kind() == soap::TypeKind::Class)
    return object(e, *std::get<std::unique_ptr<soap::TRemotable>>(v));
  if (type.kind() == soap::TypeKind::Array)
    return array(e, static_cast<const soap::TArrayType&>(type),
                 *std::get<std::unique_ptr<soap::TArray>>(v));
  start(e);
  m_xml.writeCharacters(q(scalarText(v)));
  m_xml.writeEndElement();
}

void Writer::object(const Element& e, const soap::TTypeInfo& type, const soap::TRemotable& o) {
  // The lent object must be of the declared class or derive from it; its own class then decides
  // which fields are written.
  if (type.kind() != soap::TypeKind::Class ||
      !o.classType().inheritsFrom(static_cast<const soap::TRemotableClass&>(type)))
    throw SoapError(s(e.name) + ": not a value of type " + std::string(type.name()));
  object(e, o);
}

void Writer::start(const Element& e) {
  if (e.uri.isEmpty())
    m_xml.writeStartElement(e.name);
  else
    m_xml.writeStartElement(e.uri, e.name);
}

std::string Writer::itemName(const soap::TArrayType& type, const std::string& registered) const {
  // An empty registered name falls back to the item type's XML name.
  return registered.empty() ? m_types.xmlTypeName(type.item()).name : registered;
}

void Writer::object(const Element& e, const soap::TRemotable& object) {
  const soap::TRemotableClass& cls = object.classType();
  // Fields are qualified with the namespace of the object's own class, not that of the declared
  // type.
  const QString uri = q(m_types.xmlTypeName(cls).URI);
  start(e);
  for (const soap::TFieldInfo* f : cls.allFields()) {
    // Fields the object does not store are left out entirely, not written as nil.
    if (!object.isStored(f->name)) continue;
    Element field{soap::hasOption(f->options, soap::xoUnqualified) ? QString{} : uri, q(f->name),
                  f->options, arrayItemName(m_types.externalPropName(cls, f->name))};
    const TValue& v = object.get(f->name);
    // An unbounded array field takes the repeated form only when it has a value; an empty one goes
    // to value, which writes nil or throws.
    if (soap::hasOption(f->options, soap::xoUnbounded) &&
        f->type->kind() == soap::TypeKind::Array && !std::holds_alternative<std::monostate>(v)) {
      unbounded(field, static_cast<const soap::TArrayType&>(*f->type), v);
    } else {
      value(field, *f->type, v);
    }
  }
  m_xml.writeEndElement();
}

// The items repeat directly in the parent, each under the item name.
void Writer::unbounded(const Element& e, const soap::TArrayType& type, const TValue& v) {
  soap::checkValue(type, v, s(e.name));
  // Items keep the field's namespace and take the item name, or the field's own name when none is
  // registered; only xoNillable carries over, so items are never treated as unbounded again.
  const Element item{
      e.uri, e.itemName.empty() ? e.name : q(e.itemName), e.options & soap::xoNillable, {}};
  for (const TValue& each : std::get<std::unique_ptr<soap::TArray>>(v)->items)
    value(item, type.item(), each);
}

// A wrapper element; the items are qualified as the wrapper is.
void Writer::array(const Element& e, const soap::TArrayType& type, const soap::TArray& items) {
  start(e);
  // A qualified wrapper gives its items the array type's namespace; an unqualified wrapper leaves
  // its items unqualified.
  const QString uri = e.uri.isEmpty() ? QString{} : q(m_types.xmlTypeName(type).URI);
  // Array items are always nillable, so an empty item becomes xsi:nil instead of an error.
  const Element item{uri, q(itemName(type, e.itemName)), soap::xoNillable, {}};
  for (const TValue& each : items.items) value(item, type.item(), each);
  m_xml.writeEndElement();
}

}  // namespace etq::services::literal
