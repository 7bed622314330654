/*
 * Turns literal XML into TValues by recursive descent over a QXmlStreamReader. value dispatches on
 * the type kind to object, array or scalar, and each consumes exactly the element it starts at, so
 * the caller's nextChild loop resumes at the next sibling. After each stream step check turns a
 * reader error into a SoapError carrying the current line number.
 */
#include "services/LiteralReader.h"

#include <charconv>
#include <map>

#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::services::literal {

using soap::SoapError;
using soap::TValue;

void Reader::fail(const std::string& why) {
  throw SoapError("Cannot read the answer (line " + std::to_string(m_xml.lineNumber()) +
                  "): " + why);
}

void Reader::check() {
  if (m_xml.hasError()) fail(m_xml.errorString().toStdString());
}

// readNextStartElement returns false both at the parent's end and on an error; check tells them
// apart by throwing on the error.
bool Reader::nextChild() {
  const bool found = m_xml.readNextStartElement();
  check();
  return found;
}

TValue Reader::value(const soap::TTypeInfo& type, const std::string& itemName) {
  // Only xsi:nil="true" counts as nil, whatever the type; it gives an empty TValue and skips the
  // element so the stream moves past it.
  if (m_xml.attributes().value(instanceNamespace(), QStringLiteral("nil")) ==
      QStringLiteral("true")) {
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
  // readElementText consumes up to the element's end tag, leaving the stream where nextChild
  // expects it.
  const std::string text = m_xml.readElementText().toStdString();
  check();
  return scalar(type, text);
}

TValue Reader::scalar(const soap::TTypeInfo& type, const std::string& text) {
  // Enumeration values stay text but must be one the type lists.
  if (type.kind() == soap::TypeKind::Enumeration) {
    if (!static_cast<const soap::TEnumType&>(type).hasValue(text))
      fail("'" + text + "' is not a value of " + std::string(type.name()));
    return text;
  }
  const auto& simple = static_cast<const soap::TSimpleType&>(type);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Every integer kind reads into int64 and the whole text must parse: " 42" and "42x" both fail,
  // since from_chars takes no leading blank and end must reach last.
  if (simple.isInteger()) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) fail("'" + text + "' is not an integer");
    return n;
  }
  switch (simple.simpleKind()) {
    case soap::SimpleKind::Double: {
      double d = 0;
      const auto [end, ec] = std::from_chars(first, last, d);
      if (ec != std::errc() || end != last) fail("'" + text + "' is not a number");
      return d;
    }
    case soap::SimpleKind::Boolean:
      // Only true, false, 1 and 0 are accepted.
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      fail("'" + text + "' is not a boolean");
    // Decimal and date-time text is handed to its type's constructor unchecked here.
    case soap::SimpleKind::Decimal:
      return std::make_unique<soap::TXSDecimal>(text);
    case soap::SimpleKind::DateTime:
      return std::make_unique<soap::TXSDateTime>(text);
    default:
      return text;
  }
}

// Fields by element name; the items of an unbounded array field gather
// from wherever they repeat.
TValue Reader::object(const soap::TRemotableClass& cls) {
  auto object = std::make_unique<soap::TRemotable>(cls);
  // Items of an unbounded field collect here by element name, so items split by other fields still
  // end in one array.
  std::map<std::string, std::unique_ptr<soap::TArray>> repeated;
  while (nextChild()) {
    const std::string name = s(m_xml.name());
    const soap::TFieldInfo* f = cls.findField(name);
    if (!f) {
      m_xml.skipCurrentElement();
      continue;
    }
    if (soap::hasOption(f->options, soap::xoUnbounded) &&
        f->type->kind() == soap::TypeKind::Array) {
      auto& items = repeated[name];
      if (!items) items = std::make_unique<soap::TArray>();
      items->items.push_back(value(static_cast<const soap::TArrayType&>(*f->type).item()));
    } else {
      // A nested array's item name comes from the registry's external property text for this
      // field.
      object->set(name, value(*f->type, arrayItemName(m_types.externalPropName(cls, name))));
    }
  }
  for (auto& [name, items] : repeated) object->set(name, std::move(items));
  return object;
}

TValue Reader::array(const soap::TArrayType& type, const std::string& itemName) {
  auto items = std::make_unique<soap::TArray>();
  while (nextChild()) {
    // With an empty item name every child is an item; otherwise children with other names are
    // skipped.
    if (itemName.empty() || s(m_xml.name()) == itemName)
      items->items.push_back(value(type.item()));
    else
      m_xml.skipCurrentElement();
  }
  return items;
}

}  // namespace etq::services::literal
