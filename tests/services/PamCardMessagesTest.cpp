// PamCard's execute written from the registries and its answer read back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QXmlStreamReader>
#include <cstdio>
#include <fstream>

#include "RegisteredContracts.h"
#include "TempDir.h"
#include "services/PamCardMessages.h"
#include "soap/SoapError.h"

namespace etq::test {
namespace {

using services::PamCardMessages;

// The instance is a function-local static, built on first use from the test contracts and shared
// by every test below.
const PamCardMessages& messages() {
  static const PamCardMessages m(registeredContracts().invokable, registeredContracts().types);
  return m;
}

// The execute and executeResponse elements are expected in the namespace of the WSTransacional
// interface entry.
std::string pamcardNamespace() {
  return registeredContracts().interfaceEntry("WSTransacional").Namespace;
}

// Each element as "{namespace}name" with its depth, and text leaves as "name=text".
std::vector<std::string> outline(const std::string& xml) {
  // Each start element is indented one space per level of depth, and an element in no namespace
  // shows as {}. For example, arg0 under execute becomes "   {}arg0".
  QXmlStreamReader reader(QString::fromStdString(xml));
  std::vector<std::string> out;
  int depth = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      out.push_back(std::string(static_cast<size_t>(depth), ' ') + "{" +
                    reader.namespaceUri().toString().toStdString() + "}" +
                    reader.name().toString().toStdString());
      ++depth;
    } else if (reader.isEndElement()) {
      --depth;
    } else if (reader.isCharacters() && !reader.isWhitespace()) {
      out.back() += "=" + reader.text().toString().toStdString();
    }
  }
  // A parse error fails the calling test, but whatever outline was read so far is still returned.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return out;
}

const std::string kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

TEST(PamCardRequest, FieldsRepeatUnwrappedAndUnqualified) {
  const auto request = messages().newRequest(
      "viagem", {{"viagem.id", "123"}, {"viagem.favorecido.nome", "José da Silva"}});
  // Envelope and Body sit in the SOAP namespace and execute in PamCard's namespace, while arg0 and
  // everything below it are in no namespace. Each pair is its own fields element directly under
  // arg0, with no wrapping list element.
  EXPECT_EQ(outline(messages().writeExecute(*request)),
            (std::vector<std::string>{
                "{" + kEnvelope + "}Envelope", " {" + kEnvelope + "}Body",
                "  {" + pamcardNamespace() + "}execute", "   {}arg0", "    {}context=viagem",
                "    {}fields", "     {}key=viagem.id", "     {}value=123", "    {}fields",
                "     {}key=viagem.favorecido.nome", "     {}value=José da Silva"}));
}

TEST(PamCardRequest, AnOptionalFieldGoesOutOnlyWhileSpecified) {
  // With no context and no fields, arg0 is written empty and is the last element.
  auto request = messages().newRequest(std::nullopt, {});
  EXPECT_EQ(outline(messages().writeExecute(*request)).back(), "   {}arg0");
  auto field = std::make_unique<soap::TRemotable>(messages().fieldClass());
  field->set("key", std::string("sem.valor"));
  auto list = std::make_unique<soap::TArray>();
  list->items.emplace_back(std::move(field));
  request->set("fields", std::move(list));
  // An empty string counts as specified and is written as an empty context element. The field
  // without a value writes only its key.
  request->set("context", std::string(""));
  const auto written = outline(messages().writeExecute(*request));
  EXPECT_EQ(std::vector<std::string>(written.end() - 3, written.end()),
            (std::vector<std::string>{"    {}context", "    {}fields", "     {}key=sem.valor"}));
  // Once unset, context is left out, so fields moves up to the fifth outline line, index 4.
  request->unset("context");
  EXPECT_EQ(outline(messages().writeExecute(*request))[4], "    {}fields");
}

TEST(PamCardRequest, TextIsEscaped) {
  const auto request = messages().newRequest("a<b&\"c\"", {});
  const std::string xml = messages().writeExecute(*request);
  // Only the escapes for < and & are looked for in the raw text. The outline shows that the parser
  // gets the original characters back.
  EXPECT_NE(xml.find("a&lt;b&amp;"), std::string::npos) << xml;
  EXPECT_EQ(outline(xml).back(), "    {}context=a<b&\"c\"");
}

// The texts of every element named `name`, as Python's own XML parser
// reads the document; fails the test when it cannot.
std::vector<std::string> parsedTexts(const std::string& xml, const std::string& name) {
  // The request is written to a temporary file and parsed by a separate Python process, so
  // well-formedness is judged by a parser other than Qt's.
  TempDir dir;
  const std::string path = dir / "request.xml";
  std::ofstream(path, std::ios::binary) << xml;
  const std::string command =
      "/usr/bin/python3 -c 'import json, sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "print(json.dumps([e.text or \"\" for e in root.iter() if e.tag.split(\"}\")[-1] == "
      "sys.argv[2]]))' '" +
      path + "' " + name + " 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  // When Python fails, the output is not a JSON array, so the expectation fails and an empty
  // vector is returned.
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out));
  EXPECT_TRUE(doc.isArray()) << "not well-formed: " << out;
  std::vector<std::string> texts;
  for (const QJsonValue& v : doc.array()) texts.push_back(v.toString().toStdString());
  return texts;
}

// Values of any bytes make a well-formed request: what XML cannot hold
// arrives as U+FFFD, nothing is dropped, the rest as given.
TEST(PamCardRequest, AnyTextMakesAWellFormedRequest) {
  // r is U+FFFD encoded in UTF-8. The expectations give one replacement per stray byte
  // ("A\xFF\xFEB" becomes A r r B), two for the cut-off "\xE2\x82", two for "\xC0\xAF" and three
  // for "\xED\xA0\x80". U+FFFE, U+FFFF, each control character and NUL become one replacement
  // each, while tab and newline pass through.
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string value;
    std::string received;
  } cases[] = {
      {"Açúcar <cristal> & \"sal\"", "Açúcar <cristal> & \"sal\""},
      {"tab\tlf\n", "tab\tlf\n"},
      {"A\xFF\xFE"
       "B",
       "A" + r + r + "B"},
      {"x\xE2\x82", "x" + r + r},
      {"x\xC0\xAFy", "x" + r + r + "y"},
      {"x\xED\xA0\x80y", "x" + r + r + r + "y"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x" + r + "y" + r + "z"},
      {"a\x01\x0B\x1F"
       "b",
       "a" + r + r + r + "b"},
      {std::string("before\0after", 12), "before" + r + "after"},
      {"_x0041_", "_x0041_"},
  };
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& c : cases) fields.emplace_back("k", c.value);
  // The context too carries a control character and a stray byte, which are expected to arrive as
  // two replacements.
  const auto request = messages().newRequest("contexto\x01\xFF", fields);
  const std::string xml = messages().writeExecute(*request);
  EXPECT_EQ(parsedTexts(xml, "context"), std::vector<std::string>{"contexto" + r + r});
  const std::vector<std::string> values = parsedTexts(xml, "value");
  // One value element per case must come back, so no value is dropped or merged before the
  // comparison by index.
  ASSERT_EQ(values.size(), std::size(cases));
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], cases[i].received) << i;
}

TEST(PamCardRequest, OnlyARequestObjectIsSent) {
  const auto field = messages().newField("k", "v");
  // writeExecute refuses a field object and throws SoapError, because only a request can be sent.
  EXPECT_THROW(messages().writeExecute(*field), soap::SoapError);
}

// answer wraps a body in an envelope under the S prefix, and response adds an executeResponse
// under ns2 in PamCard's namespace.
std::string answer(const std::string& body) {
  return "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"" + kEnvelope + "\"><S:Body>" + body +
         "</S:Body></S:Envelope>";
}

std::string response(const std::string& inside) {
  return answer("<ns2:executeResponse xmlns:ns2=\"" + pamcardNamespace() + "\">" + inside +
                "</ns2:executeResponse>");
}

// Each fields element becomes an object of fieldClass, and the unknown other element is ignored.
// The third field has a key but no value element, so key is specified and value is not.
TEST(PamCardAnswer, FieldsAreReadBackIntoFieldObjects) {
  const auto fields = messages().readExecuteAnswer(
      response("<return><fields><key>mensagem.codigo</key><value>0</value></fields>"
               "<fields><key>mensagem.descricao</key><value>Operação realizada</value></fields>"
               "<fields><key>viagem.id</key></fields><other>ignored</other></return>"));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(&fields[0]->classType(), &messages().fieldClass());
  EXPECT_EQ(std::get<std::string>(fields[1]->get("key")), "mensagem.descricao");
  EXPECT_EQ(std::get<std::string>(fields[1]->get("value")), "Operação realizada");
  EXPECT_TRUE(fields[2]->specified("key"));
  EXPECT_FALSE(fields[2]->specified("value")) << "absent, so not stored";
}

// This is a round trip: arg0's children become the answer's return. The empty value of "b" reads
// back as a specified empty string, unlike the absent value in the test above.
TEST(PamCardAnswer, WhatWasWrittenReadsBack) {
  const auto request = messages().newRequest("c", {{"a", "1"}, {"b", ""}});
  // The request's arg0 carries the same field list the answer's return does.
  std::string xml = messages().writeExecute(*request);
  const auto open = xml.find("<arg0>"), close = xml.find("</arg0>");
  ASSERT_NE(open, std::string::npos);
  // The 6 is the length of "<arg0>", so the substring keeps only the children between the tags.
  const std::string inner = xml.substr(open + 6, close - open - 6);
  const auto fields = messages().readExecuteAnswer(response("<return>" + inner + "</return>"));
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(std::get<std::string>(fields[0]->get("key")), "a");
  EXPECT_EQ(std::get<std::string>(fields[1]->get("value")), "");
  EXPECT_TRUE(fields[1]->specified("value"));
}

// A self-closing return yields an empty list rather than an error.
TEST(PamCardAnswer, AnEmptyListIsNoFields) {
  EXPECT_TRUE(messages().readExecuteAnswer(response("<return/>")).empty());
}

// A case pairs a description and an answer document with a fragment that the SoapError message
// must contain.
struct BadAnswer {
  const char* what;
  std::string xml;
  const char* message;
};

class BadAnswers : public testing::TestWithParam<BadAnswer> {};

// FAIL is reached only when no exception is thrown. An exception other than SoapError is not
// caught and fails the test.
TEST_P(BadAnswers, AreRefusedWithAReason) {
  try {
    messages().readExecuteAnswer(GetParam().xml);
    FAIL() << GetParam().what;
  } catch (const soap::SoapError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The cases cover a fault, whose faultstring appears in the message, plus broken XML, a non-SOAP
// root, another operation's answer, a missing return and a return cut off mid-element.
INSTANTIATE_TEST_SUITE_P(
    PamCardAnswer, BadAnswers,
    testing::Values(
        BadAnswer{"a fault",
                  answer("<S:Fault><faultcode>S:Server</faultcode><faultstring>Cartão bloqueado"
                         "</faultstring></S:Fault>"),
                  "fault: Cartão bloqueado"},
        BadAnswer{"not XML", "<S:Envelope", "Cannot read the answer"},
        BadAnswer{"not an envelope", "<html><body/></html>", "not a SOAP envelope"},
        BadAnswer{"another operation's answer", answer("<x:otherResponse xmlns:x=\"urn:x\"/>"),
                  "expected executeResponse"},
        BadAnswer{"no result", response("<nothing/>"), "no return in executeResponse"},
        BadAnswer{"truncated", response("<return><fields><key>a</key>"), "Cannot read"}));

}  // namespace
}  // namespace etq::test
