/*
 * Builds document-style SOAP 1.1 request envelopes and reads answer envelopes for one registered
 * interface. It combines the interface's declared methods and parameter types with the registry
 * entry that supplies wire names, namespaces and XML options. The constructor looks that entry up
 * once and refuses an interface that is not document-style, so every later call can rely on
 * m_entry. writeRequest drives a literal Writer over a byte buffer, writing one child element per
 * sent parameter under a wrapper named after the method. readResult walks the answer with a
 * literal Reader from Envelope to Body to the response wrapper and hands the result element to the
 * reader.
 */
#include "services/LiteralMessages.h"

#include "services/LiteralReader.h"
#include "services/LiteralWriter.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::services {

using literal::Element;
using literal::q;
using literal::Reader;
using literal::s;
using literal::Writer;
using soap::SoapError;
using soap::TValue;

namespace {

// Runs in the constructor's initializer list, so a LiteralMessages object never exists for an
// unregistered or non-document interface.
const soap::TInterfaceEntry& documentEntry(const soap::TInvokableClassRegistry& invokable,
                                           const soap::TInterfaceType& Info) {
  const soap::TInterfaceEntry* entry = invokable.find(Info);
  if (!entry) throw SoapError("The interface " + std::string(Info.name()) + " is not registered");
  if (!entry->documentStyle())
    throw SoapError("The interface " + std::string(Info.name()) +
                    " does not use document-style messages");
  return *entry;
}

// A null entry means the parameter or result has no registered entry; the empty item name then
// makes the writer fall back to the item type's XML name and the reader accept any child as an
// item.
std::string itemNameOf(const soap::TParamEntry* entry) {
  return entry ? literal::arrayItemName(entry->Namespace) : std::string{};
}

}  // namespace

LiteralMessages::LiteralMessages(const soap::TInvokableClassRegistry& invokable,
                                 const soap::TRemotableTypeRegistry& types,
                                 const soap::TInterfaceType& Info)
    : m_invokable(invokable),
      m_types(types),
      m_info(Info),
      m_entry(documentEntry(invokable, Info)) {}

// Looks only at the declared methods; a declared method may still lack a registry entry, and
// callers fall back to declared names then.
const soap::TMethodDecl& LiteralMessages::declared(std::string_view method) const {
  const soap::TMethodDecl* m = m_info.findMethod(method);
  if (!m) throw SoapError(std::string(m_info.name()) + " has no method " + std::string(method));
  return *m;
}

std::string LiteralMessages::writeRequest(std::string_view method,
                                          const std::vector<Argument>& arguments) const {
  const soap::TMethodDecl& decl = declared(method);
  // The count includes out parameters, so their slots still need an Argument (a null one will do)
  // to keep positions aligned with decl.params.
  if (arguments.size() != decl.params.size())
    throw SoapError(std::string(decl.name) + " takes " + std::to_string(decl.params.size()) +
                    " arguments");
  // May be null; element names then default to the declared method and parameter names.
  const soap::TMethodEntry* entry = m_entry.findMethod(method);
  const QString ns = q(m_entry.Namespace);
  const QString envelope = literal::envelopeNamespace();
  QByteArray out;
  Writer writer(m_types, out);
  QXmlStreamWriter& xml = writer.xml();
  xml.writeStartDocument();
  xml.writeNamespace(envelope, QStringLiteral("soap"));
  xml.writeNamespace(literal::instanceNamespace(), QStringLiteral("xsi"));
  xml.writeStartElement(envelope, QStringLiteral("Envelope"));
  xml.writeStartElement(envelope, QStringLiteral("Body"));
  xml.writeNamespace(ns, QStringLiteral("ns1"));
  // The wrapper element; for example, method execute with no entry is written as ns1:execute
  // directly under Body.
  xml.writeStartElement(ns, q(entry ? entry->wireName() : decl.name));
  for (size_t i = 0; i < decl.params.size(); ++i) {
    const soap::TParamDecl& p = decl.params[i];
    // Out parameters are skipped before the null check, so only the other parameters must carry a
    // value or an object.
    if (p.direction == soap::ParamDirection::Out) continue;
    const Argument& a = arguments[i];
    if (!a.value() && !a.object())
      throw SoapError(std::string(decl.name) + ": no value for " + std::string(p.name));
    const soap::TParamEntry* pe = entry ? entry->findParam(p.name) : nullptr;
    const unsigned options = pe ? pe->XMLOptions : 0;
    // An unqualified parameter gets an empty uri, which makes the writer's start() emit it with no
    // namespace.
    Element e{soap::hasOption(options, soap::xoUnqualified) ? QString{} : ns,
              q(pe ? pe->wireName() : p.name), options, itemNameOf(pe)};
    if (a.object())
      writer.object(e, *p.type, *a.object());
    else
      writer.value(e, *p.type, *a.value());
  }
  // Closes the wrapper, Body and Envelope, in reverse of the order they were opened.
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  // The writer leaves out what it cannot write and only says so here.
  if (xml.hasError()) throw SoapError(std::string(decl.name) + ": the request is not valid XML");
  return out.toStdString();
}

TValue LiteralMessages::readResult(std::string_view method, std::string_view answer) const {
  const soap::TMethodDecl& decl = declared(method);
  if (!decl.result) throw SoapError(std::string(decl.name) + " returns nothing");
  const soap::TMethodEntry* entry = m_entry.findMethod(method);
  // With no entry, method execute expects executeResult inside executeResponse.
  const std::string resultName = entry ? entry->resultName() : std::string(decl.name) + "Result";
  const std::string wrapper = (entry ? entry->wireName() : std::string(decl.name)) + "Response";
  const QString envelope = literal::envelopeNamespace();
  Reader reader(m_types, answer);
  QXmlStreamReader& xml = reader.xml();
  if (!reader.nextChild() || xml.name() != u"Envelope" || xml.namespaceUri() != envelope)
    reader.fail("not a SOAP envelope");
  // Header and any other envelope children are skipped; if the children run out first, the Body
  // check below fails.
  while (reader.nextChild() && !(xml.name() == u"Body" && xml.namespaceUri() == envelope))
    xml.skipCurrentElement();
  if (xml.name() != u"Body") reader.fail("no Body");
  if (!reader.nextChild()) reader.fail("an empty Body");
  // A Fault body becomes a SoapError carrying the faultstring text, or an empty text when there is
  // none; other fault children are skipped.
  if (xml.name() == u"Fault" && xml.namespaceUri() == envelope) {
    std::string fault;
    while (reader.nextChild()) {
      if (xml.name() == u"faultstring")
        fault = xml.readElementText().toStdString();
      else
        xml.skipCurrentElement();
    }
    throw SoapError("The service answered with a fault: " + fault);
  }
  // The wrapper is matched by local name only; its namespace is not checked.
  if (s(xml.name()) != wrapper) reader.fail("expected " + wrapper + ", found " + s(xml.name()));
  // The first child with the result name is read; any children before it are skipped.
  while (reader.nextChild()) {
    if (s(xml.name()) == resultName)
      return reader.value(*decl.result, itemNameOf(entry ? entry->findParam(resultName) : nullptr));
    xml.skipCurrentElement();
  }
  // Reached when the wrapper closes without a result element; fail never returns.
  reader.fail("no " + resultName + " in " + wrapper);
}

}  // namespace etq::services
