// `etiquetas contracts`: the same registrations, read from the command line.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "RegisteredContracts.h"
#include "RunCommand.h"

namespace etq::test {
namespace {

// Standard error comes back with the output, unless `stdoutTo` takes it.
CommandRun run(const std::string& arguments, const std::string& stdoutTo = {}) {
  return runCommand("'" ETIQUETAS_BIN "' " + arguments + " 2>&1" +
                    (stdoutTo.empty() ? std::string() : " >" + stdoutTo));
}

QJsonArray jsonCalls() {
  static const QJsonArray calls = [] {
    const CommandRun o = run("contracts --json");
    EXPECT_EQ(o.status, 0) << o.output.substr(0, 500);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(o.output), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.array();
  }();
  return calls;
}

QJsonObject firstCall(const QString& call, const QString& key, const QString& value) {
  for (const QJsonValue& v : jsonCalls()) {
    const QJsonObject o = v.toObject();
    if (o["call"].toString() == call && o[key].toString() == value) return o;
  }
  return {};
}

TEST(ContractsCommand, JsonHasEveryCallInCallOrder) {
  const QJsonArray calls = jsonCalls();
  const auto& recorded = registeredContracts().calls;
  ASSERT_EQ(static_cast<size_t>(calls.size()), recorded.size());
  for (qsizetype i = 0; i < calls.size(); ++i) {
    const QJsonObject o = calls[i].toObject();
    const auto& r = recorded[static_cast<size_t>(i)];
    ASSERT_EQ(o["module"].toString().toStdString(), r.module) << i;
    ASSERT_EQ(o["call"].toString().toStdString(), r.call) << i;
    for (const auto& [name, value] : r.arguments)
      ASSERT_EQ(o[QString::fromStdString(name)].toVariant().toString().toStdString(),
                argument(r, name))
          << i << " " << name;
  }
}

TEST(ContractsCommand, JsonArgumentsUseTheRunTimesNames) {
  const QJsonObject method = firstCall("RegisterMethodInfo", "InternalName", "BuscarCTes");
  EXPECT_EQ(method["module"].toString(), "WSCTe");
  EXPECT_EQ(method["Info"].toString(), "ICTe");
  EXPECT_EQ(method["ReturnName"].toString(), "[ReturnName=\"BuscarCTesResult\"]");
  EXPECT_EQ(method["XMLOptions"].toInt(), 5);
  const QJsonObject cls = firstCall("RegisterXSClass", "AClass", "CTe3");
  EXPECT_EQ(cls["Name"].toString(), "CTe3");
  EXPECT_EQ(cls["ExtName"].toString(), "CTe");
  EXPECT_EQ(cls["URI"].toString(),
            QString::fromStdString(dataContract("Dominio.ObjetosDeValor.Embarcador.CTe")));
  EXPECT_FALSE(cls["IsScalar"].toBool());
  EXPECT_EQ(cls["MultiRefOpt"].toString(), "ocDefault");
}

TEST(ContractsCommand, JsonCarriesFieldsValuesAndItems) {
  const QJsonObject request = firstCall("RegisterXSClass", "AClass", "requestTO");
  EXPECT_EQ(QJsonDocument(request["fields"].toArray()).toJson(QJsonDocument::Compact),
            R"([{"name":"context","options":9,"type":"string"},)"
            R"({"name":"fields","options":15,"type":"responseTO"}])");
  const QJsonObject element = firstCall("RegisterXSClass", "AClass", "Retorno");
  EXPECT_EQ(element["parent"].toString(), "Retorno2");
  EXPECT_TRUE(element["fields"].toArray().isEmpty());
  const QJsonObject conta = firstCall("RegisterXSInfo", "Info", "TipoContaBanco");
  EXPECT_EQ(conta["kind"].toString(), "enum");
  EXPECT_EQ(conta["values"].toArray().at(2).toString(), QString::fromUtf8("Poupança"));
  const QJsonObject array = firstCall("RegisterXSInfo", "Info", "CepStructArray");
  EXPECT_EQ(array["kind"].toString(), "array");
  EXPECT_EQ(array["item"].toString(), "CepStruct");
}

TEST(ContractsCommand, TheSummaryListsEachModuleWithItsInterfacesAndCounts) {
  const CommandRun o = run("contracts");
  ASSERT_EQ(o.status, 0) << o.output;
  size_t at = 0;
  for (const char* line :
       {"WSIntegracaoRavex: 3 interfaces, 64 registrations", "  SiviraFullWebServiceSoap",
        "    27 operations", "  types: 35 class registrations",
        "WSIntegracaoSafeTrace: 1 interface, 3 registrations",
        "WS_CEP: 1 interface, 4 registrations",
        "  ISDMCep  urn:U_SDM-ISDMCep  encoding \"utf-8\"  RPC (default)",
        "WS_PamCard: 1 interface, 10 registrations", "WSCTe: 1 interface", "    42 operations",
        "WSMDFe: 1 interface",
        "    11 operations (parameters listed for 11), 11 method entries, "
        "28 parameter entries",
        "WSNFe: 1 interface", "    34 operations", "WSCargas: 1 interface", "    101 operations",
        " registrations in all"}) {
    const size_t found = o.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << o.output;
    at = found;
  }
}

TEST(ContractsCommand, WrongArgumentsAndWriteFailuresExitNonZero) {
  EXPECT_EQ(run("contracts --jsn").status, 2);
  EXPECT_EQ(run("contracts extra").status, 2);
  const CommandRun full = run("contracts --json", "/dev/full");
  EXPECT_EQ(full.status, 1) << full.output;
  EXPECT_NE(full.output.find("cannot write"), std::string::npos) << full.output;
}

}  // namespace
}  // namespace etq::test
