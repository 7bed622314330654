#include "services/LiteralMessages.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <charconv>
#include <map>

#include "soap/AttributeText.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::services {

using soap::SoapError;
using soap::TValue;

namespace {

QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string s(QStringView v) { return v.toString().toStdString(); }

const QString kEnvelope = q(kSoapEnvelopeNamespace);
const QString kInstance = q(kXMLSchemaInstanceNamespace);

// Where an element goes and what its items are called.
struct Element {
  QString uri;  // empty: unqualified
  QString name;
  unsigned options = 0;
  std::string itemName;  // of an array; empty: the item type's XML name
};

std::string scalarText(const TValue& v) {
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* d = std::get_if<double>(&v)) {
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

class Writer {
 public:
  Writer(const soap::TRemotableTypeRegistry& types, QByteArray& out)
      : m_types(types), m_xml(&out) {}

  QXmlStreamWriter& xml() { return m_xml; }

  void value(const Element& e, const soap::TTypeInfo& type, const TValue& v) {
    if (std::holds_alternative<std::monostate>(v)) {
      if (!soap::hasOption(e.options, soap::xoNillable))
        throw SoapError(s(e.name) + " has no value and may not be nil");
      start(e);
      m_xml.writeAttribute(kInstance, QStringLiteral("nil"), QStringLiteral("true"));
      m_xml.writeEndElement();
      return;
    }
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

  void object(const Element& e, const soap::TTypeInfo& type, const soap::TRemotable& o) {
    if (type.kind() != soap::TypeKind::Class ||
        !o.classType().inheritsFrom(static_cast<const soap::TRemotableClass&>(type)))
      throw SoapError(s(e.name) + ": not a value of type " + std::string(type.name()));
    object(e, o);
  }

 private:
  void start(const Element& e) {
    if (e.uri.isEmpty())
      m_xml.writeStartElement(e.name);
    else
      m_xml.writeStartElement(e.uri, e.name);
  }

  std::string itemName(const soap::TArrayType& type, const std::string& registered) const {
    return registered.empty() ? m_types.xmlTypeName(type.item()).name : registered;
  }

  void object(const Element& e, const soap::TRemotable& object) {
    const soap::TRemotableClass& cls = object.classType();
    const QString uri = q(m_types.xmlTypeName(cls).URI);
    start(e);
    for (const soap::TFieldInfo* f : cls.allFields()) {
      if (!object.isStored(f->name)) continue;
      const std::string itemText = m_types.externalPropName(cls, f->name);
      const std::string registeredItem =
          itemText.empty() ? std::string{}
                           : soap::attributeValue(itemText, "ArrayItemName").value_or("");
      Element field{soap::hasOption(f->options, soap::xoUnqualified) ? QString{} : uri, q(f->name),
                    f->options, registeredItem};
      const TValue& v = object.get(f->name);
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
  void unbounded(const Element& e, const soap::TArrayType& type, const TValue& v) {
    soap::checkValue(type, v, s(e.name));
    Element item{
        e.uri, e.itemName.empty() ? e.name : q(e.itemName), e.options & soap::xoNillable, {}};
    for (const TValue& each : std::get<std::unique_ptr<soap::TArray>>(v)->items)
      value(item, type.item(), each);
  }

  void array(const Element& e, const soap::TArrayType& type, const soap::TArray& items) {
    start(e);
    const QString uri = e.uri.isEmpty() ? QString{} : q(m_types.xmlTypeName(type).URI);
    Element item{uri, q(itemName(type, e.itemName)), soap::xoNillable, {}};
    for (const TValue& each : items.items) value(item, type.item(), each);
    m_xml.writeEndElement();
  }

  const soap::TRemotableTypeRegistry& m_types;
  QXmlStreamWriter m_xml;
};

class Reader {
 public:
  Reader(const soap::TRemotableTypeRegistry& types, std::string_view text)
      : m_types(types), m_xml(QByteArray(text.data(), static_cast<qsizetype>(text.size()))) {}

  QXmlStreamReader& xml() { return m_xml; }

  [[noreturn]] void fail(const std::string& why) {
    throw SoapError("Cannot read the answer (line " + std::to_string(m_xml.lineNumber()) +
                    "): " + why);
  }

  void check() {
    if (m_xml.hasError()) fail(m_xml.errorString().toStdString());
  }

  // Moves to the next child start element; false at the parent's end.
  bool nextChild() {
    const bool found = m_xml.readNextStartElement();
    check();
    return found;
  }

  // At a start element: reads it whole as a value of `type`. The items of
  // an array are the child elements of `itemName` (any, when empty).
  TValue value(const soap::TTypeInfo& type, const std::string& itemName = {}) {
    if (m_xml.attributes().value(kInstance, QStringLiteral("nil")) == QStringLiteral("true")) {
      m_xml.skipCurrentElement();
      check();
      return {};
    }
    switch (type.kind()) {
      case soap::TypeKind::Class:
        return object(static_cast<const soap::TRemotableClass&>(type));
      case soap::TypeKind::Array:
        return array(static_cast<const soap::TArrayType&>(type), itemName);
      default:
        break;
    }
    const std::string text = m_xml.readElementText().toStdString();
    check();
    return scalar(type, text);
  }

 private:
  TValue scalar(const soap::TTypeInfo& type, const std::string& text) {
    if (type.kind() == soap::TypeKind::Enumeration) {
      if (!static_cast<const soap::TEnumType&>(type).hasValue(text))
        fail("'" + text + "' is not a value of " + std::string(type.name()));
      return text;
    }
    const auto& simple = static_cast<const soap::TSimpleType&>(type);
    if (simple.isInteger()) {
      std::int64_t n = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || end != text.data() + text.size())
        fail("'" + text + "' is not an integer");
      return n;
    }
    switch (simple.simpleKind()) {
      case soap::SimpleKind::Double: {
        double d = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (ec != std::errc() || end != text.data() + text.size())
          fail("'" + text + "' is not a number");
        return d;
      }
      case soap::SimpleKind::Boolean:
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        fail("'" + text + "' is not a boolean");
      case soap::SimpleKind::Decimal:
        return std::make_unique<soap::TXSDecimal>(text);
      case soap::SimpleKind::DateTime:
        return std::make_unique<soap::TXSDateTime>(text);
      default:
        return text;
    }
  }

  TValue object(const soap::TRemotableClass& cls) {
    auto object = std::make_unique<soap::TRemotable>(cls);
    std::map<std::string, std::unique_ptr<soap::TArray>> repeated;
    while (nextChild()) {
      const std::string name = s(m_xml.name());
      const soap::TFieldInfo* f = cls.findField(name);
      if (!f) {
        m_xml.skipCurrentElement();
        continue;
      }
      const std::string itemText = m_types.externalPropName(cls, name);
      const std::string itemName =
          itemText.empty() ? std::string{}
                           : soap::attributeValue(itemText, "ArrayItemName").value_or("");
      if (soap::hasOption(f->options, soap::xoUnbounded) &&
          f->type->kind() == soap::TypeKind::Array) {
        auto& items = repeated[name];
        if (!items) items = std::make_unique<soap::TArray>();
        items->items.push_back(value(static_cast<const soap::TArrayType&>(*f->type).item()));
      } else {
        object->set(name, value(*f->type, itemName));
      }
    }
    for (auto& [name, items] : repeated) object->set(name, std::move(items));
    return object;
  }

  TValue array(const soap::TArrayType& type, const std::string& itemName) {
    auto items = std::make_unique<soap::TArray>();
    while (nextChild()) {
      if (itemName.empty() || s(m_xml.name()) == itemName)
        items->items.push_back(value(type.item()));
      else
        m_xml.skipCurrentElement();
    }
    return items;
  }

  const soap::TRemotableTypeRegistry& m_types;
  QXmlStreamReader m_xml;
};

const soap::TInterfaceEntry& documentEntry(const soap::TInvokableClassRegistry& invokable,
                                           const soap::TInterfaceType& Info) {
  const soap::TInterfaceEntry* entry = invokable.find(Info);
  if (!entry) throw SoapError("The interface " + std::string(Info.name()) + " is not registered");
  if (!entry->documentStyle())
    throw SoapError("The interface " + std::string(Info.name()) +
                    " does not use document-style messages");
  return *entry;
}

std::string arrayItemName(const soap::TParamEntry* entry) {
  return entry ? soap::attributeValue(entry->Namespace, "ArrayItemName").value_or("") : "";
}

}  // namespace

LiteralMessages::LiteralMessages(const soap::TInvokableClassRegistry& invokable,
                                 const soap::TRemotableTypeRegistry& types,
                                 const soap::TInterfaceType& Info)
    : m_invokable(invokable),
      m_types(types),
      m_info(Info),
      m_entry(documentEntry(invokable, Info)) {}

const soap::TMethodDecl& LiteralMessages::declared(std::string_view method) const {
  const soap::TMethodDecl* m = m_info.findMethod(method);
  if (!m) throw SoapError(std::string(m_info.name()) + " has no method " + std::string(method));
  return *m;
}

std::string LiteralMessages::writeRequest(std::string_view method,
                                          const std::vector<Argument>& arguments) const {
  const soap::TMethodDecl& decl = declared(method);
  if (arguments.size() != decl.params.size())
    throw SoapError(std::string(decl.name) + " takes " + std::to_string(decl.params.size()) +
                    " arguments");
  const soap::TMethodEntry* entry = m_entry.findMethod(method);
  const QString ns = q(m_entry.Namespace);
  QByteArray out;
  Writer writer(m_types, out);
  QXmlStreamWriter& xml = writer.xml();
  xml.writeStartDocument();
  xml.writeNamespace(kEnvelope, QStringLiteral("soap"));
  xml.writeNamespace(kInstance, QStringLiteral("xsi"));
  xml.writeStartElement(kEnvelope, QStringLiteral("Envelope"));
  xml.writeStartElement(kEnvelope, QStringLiteral("Body"));
  xml.writeNamespace(ns, QStringLiteral("ns1"));
  xml.writeStartElement(ns, q(entry ? entry->wireName() : decl.name));
  for (size_t i = 0; i < decl.params.size(); ++i) {
    const soap::TParamDecl& p = decl.params[i];
    if (p.direction == soap::ParamDirection::Out) continue;
    const Argument& a = arguments[i];
    if (!a.value() && !a.object())
      throw SoapError(std::string(decl.name) + ": no value for " + std::string(p.name));
    const soap::TParamEntry* pe = entry ? entry->findParam(p.name) : nullptr;
    const unsigned options = pe ? pe->XMLOptions : 0;
    Element e{soap::hasOption(options, soap::xoUnqualified) ? QString{} : ns,
              q(pe ? pe->wireName() : p.name), options, arrayItemName(pe)};
    if (a.object())
      writer.object(e, *p.type, *a.object());
    else
      writer.value(e, *p.type, *a.value());
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out.toStdString();
}

TValue LiteralMessages::readResult(std::string_view method, std::string_view answer) const {
  const soap::TMethodDecl& decl = declared(method);
  if (!decl.result) throw SoapError(std::string(decl.name) + " returns nothing");
  const soap::TMethodEntry* entry = m_entry.findMethod(method);
  const std::string resultName = entry ? entry->resultName() : std::string(decl.name) + "Result";
  const std::string wrapper = (entry ? entry->wireName() : std::string(decl.name)) + "Response";
  Reader reader(m_types, answer);
  QXmlStreamReader& xml = reader.xml();
  if (!reader.nextChild() || xml.name() != u"Envelope" || xml.namespaceUri() != kEnvelope)
    reader.fail("not a SOAP envelope");
  while (reader.nextChild() && !(xml.name() == u"Body" && xml.namespaceUri() == kEnvelope))
    xml.skipCurrentElement();
  if (xml.name() != u"Body") reader.fail("no Body");
  if (!reader.nextChild()) reader.fail("an empty Body");
  if (xml.name() == u"Fault" && xml.namespaceUri() == kEnvelope) {
    std::string fault;
    while (reader.nextChild()) {
      if (xml.name() == u"faultstring")
        fault = xml.readElementText().toStdString();
      else
        xml.skipCurrentElement();
    }
    throw SoapError("The service answered with a fault: " + fault);
  }
  if (s(xml.name()) != wrapper) reader.fail("expected " + wrapper + ", found " + s(xml.name()));
  while (reader.nextChild()) {
    if (s(xml.name()) == resultName)
      return reader.value(*decl.result,
                          arrayItemName(entry ? entry->findParam(resultName) : nullptr));
    xml.skipCurrentElement();
  }
  reader.fail("no " + resultName + " in " + wrapper);
}

}  // namespace etq::services
