// The four contract modules registered before the freight platform's:
// Ravex, SafeTrace, the postal-code lookup and PamCard.
#include <gtest/gtest.h>

#include <set>

#include "RegisteredContracts.h"
#include "soap/XMLOptions.h"

namespace etq::test {
namespace {

using services::RecordedCall;

// call name, Info/AClass, then a few arguments as "Name=value".
struct Expected {
  std::string call;
  std::string info;
  // Only the listed arguments are checked; other recorded arguments are ignored.
  std::vector<std::pair<std::string, std::string>> arguments;
};

void expectCalls(const std::vector<RecordedCall>& calls, const std::vector<Expected>& expected) {
  // ASSERT stops the test on a count mismatch, so the loop never indexes past either list.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    // Calls are numbered from 1 in failure messages.
    SCOPED_TRACE("call " + std::to_string(i + 1));
    EXPECT_EQ(calls[i].call, expected[i].call);
    EXPECT_EQ(calls[i].info->name(), expected[i].info);
    for (const auto& [name, value] : expected[i].arguments)
      EXPECT_EQ(argument(calls[i], name), value) << name;
  }
}

// Consecutive calls of one module collapse into one entry. For example, modules A,A,B,B,A give
// {A,B,A}. A module whose calls were split by another's would therefore appear twice and fail the
// comparison.
TEST(ContractModules, RegisterInTheirOrderEachOnce) {
  std::vector<std::string> order;
  for (const RecordedCall& c : registeredContracts().calls)
    if (order.empty() || order.back() != c.module) order.push_back(c.module);
  EXPECT_EQ(order,
            (std::vector<std::string>{"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP",
                                      "WS_PamCard", "WSCTe", "WSMDFe", "WSNFe", "WSCargas"}));
}

TEST(PamCard, RegistersItsSevenStepsInOrder) {
  // The namespace is read back from the registry rather than spelled out, so the test only checks
  // that the later calls reuse it.
  const std::string ns = registeredContracts().interfaceEntry("WSTransacional").Namespace;
  // Exactly these ten calls, in this order; a missing or extra call fails on the size assertion.
  expectCalls(registeredContracts().callsOf("WS_PamCard"),
              {{"RegisterInterface", "WSTransacional", {{"Namespace", ns}, {"WSDLEncoding", ""}}},
               {"RegisterDefaultSOAPAction", "WSTransacional", {{"DefSOAPAction", ""}}},
               {"RegisterInvokeOptions", "WSTransacional", {{"InvokeOption", "ioDocument"}}},
               {"RegisterMethodInfo",
                "WSTransacional",
                {{"InternalName", "execute"},
                 {"ExternalName", ""},
                 {"ReturnName", "[ReturnName=\"return\"]"},
                 {"XMLOptions", "9"}}},
               {"RegisterParamInfo",
                "WSTransacional",
                {{"InternalParamName", "arg0"}, {"Namespace", ""}, {"XMLOptions", "8"}}},
               {"RegisterParamInfo",
                "WSTransacional",
                {{"InternalParamName", "return"},
                 {"Namespace", "[ArrayItemName=\"fields\"]"},
                 {"XMLOptions", "8"}}},
               {"RegisterXSInfo", "responseTO", {{"URI", ns}, {"Name", "responseTO"}}},
               {"RegisterXSClass", "requestTO", {{"URI", ns}, {"ExtName", ""}}},
               {"RegisterExternalPropName",
                "requestTO",
                {{"InternalName", "fields"}, {"ExternalName", "[ArrayItemName=\"fields\"]"}}},
               {"RegisterXSClass", "fieldTO", {{"URI", ns}}}});
}

TEST(PamCard, FieldsOfItsTypes) {
  const RegisteredContracts& r = registeredContracts();
  const std::string ns = r.interfaceEntry("WSTransacional").Namespace;
  // fieldClass returns the parentless class registered under requestTO by this module.
  const soap::TRemotableClass& request = r.fieldClass("WS_PamCard", ns, "requestTO");
  ASSERT_EQ(request.declaredFields().size(), 2u);
  EXPECT_EQ(request.declaredFields()[0].name, "context");
  EXPECT_EQ(request.declaredFields()[0].options, soap::xoOptional | soap::xoUnqualified);
  EXPECT_EQ(request.declaredFields()[1].name, "fields");
  EXPECT_EQ(request.declaredFields()[1].options,
            soap::xoOptional | soap::xoUnbounded | soap::xoNillable | soap::xoUnqualified);
  // The second field's type is treated as an array type without a kind check.
  const auto& array = static_cast<const soap::TArrayType&>(*request.declaredFields()[1].type);
  // The array's XML type name is responseTO, matching the RegisterXSInfo call for responseTO in
  // the previous test, and its items are fieldTO.
  EXPECT_EQ(r.types.xmlTypeName(array).name, "responseTO");
  EXPECT_EQ(array.item().name(), "fieldTO");
  const soap::TRemotableClass& field = r.fieldClass("WS_PamCard", ns, "fieldTO");
  // Indexed without a size assertion, so fieldTO needs at least two declared fields.
  EXPECT_EQ(field.declaredFields()[0].name, "key");
  EXPECT_EQ(field.declaredFields()[1].name, "value");
  EXPECT_EQ(field.declaredFields()[1].options, 9u);
}

TEST(PostalCodeLookup, RegistersItsInterfaceActionAndTwoTypes) {
  const RegisteredContracts& r = registeredContracts();
  // Four calls and no RegisterInvokeOptions, which is why InvokeOption stays empty below.
  expectCalls(r.callsOf("WS_CEP"),
              {{"RegisterInterface",
                "ISDMCep",
                {{"Namespace", "urn:U_SDM-ISDMCep"}, {"WSDLEncoding", "utf-8"}}},
               {"RegisterDefaultSOAPAction",
                "ISDMCep",
                {{"DefSOAPAction", "urn:U_SDM-ISDMCep#%operationName%"}}},
               {"RegisterXSClass", "CepStruct", {{"URI", "urn:ActionWebService"}}},
               {"RegisterXSInfo", "CepStructArray", {{"URI", "urn:ActionWebService"}}}});
  const soap::TInterfaceEntry& cep = r.interfaceEntry("ISDMCep");
  EXPECT_FALSE(cep.InvokeOption.has_value()) << "RPC-style by default";
  // The %operationName% placeholder in the default action is replaced by the operation name:
  // "urn:U_SDM-ISDMCep#%operationName%" becomes "urn:U_SDM-ISDMCep#ConsultaCep".
  EXPECT_EQ(cep.soapAction("ConsultaCep"), "urn:U_SDM-ISDMCep#ConsultaCep");
  std::vector<std::string> fields;
  // Every CepStruct field must have options 0 and type string; the name order is checked after the
  // loop.
  for (const auto& f :
       r.fieldClass("WS_CEP", "urn:ActionWebService", "CepStruct").declaredFields()) {
    fields.emplace_back(f.name);
    EXPECT_EQ(f.options, 0u) << f.name;
    EXPECT_EQ(f.type->name(), "string");
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"cod_munic", "cep", "endereco", "uf", "nome_munic",
                                              "bairro"}));
}

TEST(PostalCodeLookup, DeclaresItsNineOperations) {
  const soap::TInterfaceType& cep = *registeredContracts().interfaceEntry("ISDMCep").Info;
  ASSERT_EQ(cep.methods().size(), 9u);
  // A null result marks an operation that returns nothing.
  EXPECT_EQ(cep.findMethod("AS_Execute")->result, nullptr);
  EXPECT_TRUE(cep.findMethod("AS_GetProviderNames")->params.empty());
  const soap::TMethodDecl& records = *cep.findMethod("AS_GetRecords");
  // Seven parameters are asserted before indexes 4 and 6 are used.
  ASSERT_EQ(records.params.size(), 7u);
  EXPECT_EQ(records.params[4].name, "Params");
  EXPECT_EQ(records.params[4].direction, soap::ParamDirection::InOut);
  EXPECT_EQ(records.params[6].direction, soap::ParamDirection::Out);
  EXPECT_EQ(cep.findMethod("ConsultaEndereco")->result->name(), "CepStructArray");
}

TEST(SafeTrace, RegistersItsInterfaceAnEmptyActionAndDocumentStyleOnly) {
  const RegisteredContracts& r = registeredContracts();
  const std::string ns = r.interfaceEntry("LeitorCarnesWS").Namespace;
  // Only three interface calls: this module registers no types.
  expectCalls(
      r.callsOf("WSIntegracaoSafeTrace"),
      {{"RegisterInterface", "LeitorCarnesWS", {{"Namespace", ns}, {"WSDLEncoding", "UTF-8"}}},
       {"RegisterDefaultSOAPAction", "LeitorCarnesWS", {{"DefSOAPAction", ""}}},
       {"RegisterInvokeOptions", "LeitorCarnesWS", {{"InvokeOption", "ioDocument"}}}});
  const soap::TMethodDecl& xml = *r.interfaceEntry("LeitorCarnesWS").Info->findMethod("xml");
  // The xml operation takes three parameters and returns a string.
  EXPECT_EQ(xml.params.size(), 3u);
  EXPECT_EQ(xml.result->name(), "string");
}

// Ravex -----------------------------------------------------------------

std::string ravexNamespace() {
  // All lookups of this module's types use the namespace of its SOAP binding.
  return registeredContracts().interfaceEntry("SiviraFullWebServiceSoap").Namespace;
}

TEST(Ravex, RegistersItsThreeBindingsThenItsTypes) {
  const auto calls = registeredContracts().callsOf("WSIntegracaoRavex");
  // At least seven calls are asserted before the first seven are indexed.
  ASSERT_GE(calls.size(), 7u);
  std::vector<std::string> first;
  for (size_t i = 0; i < 7; ++i)
    first.push_back(calls[i].call + " " + std::string(calls[i].info->name()));
  // Only the first binding gets invoke options; the two HTTP bindings get an interface and a
  // default action each.
  EXPECT_EQ(first,
            (std::vector<std::string>{"RegisterInterface SiviraFullWebServiceSoap",
                                      "RegisterDefaultSOAPAction SiviraFullWebServiceSoap",
                                      "RegisterInvokeOptions SiviraFullWebServiceSoap",
                                      "RegisterInterface SiviraFullWebServiceHttpGet",
                                      "RegisterDefaultSOAPAction SiviraFullWebServiceHttpGet",
                                      "RegisterInterface SiviraFullWebServiceHttpPost",
                                      "RegisterDefaultSOAPAction SiviraFullWebServiceHttpPost"}));
  // The SOAP binding's action is its namespace plus "/%operationName%", while calls[4] (the
  // HttpGet binding's action) is empty.
  EXPECT_EQ(argument(calls[1], "DefSOAPAction"), ravexNamespace() + "/%operationName%");
  EXPECT_EQ(argument(calls[4], "DefSOAPAction"), "");
  // Everything after the seven binding calls must be a type registration or an external property
  // name.
  for (size_t i = 7; i < calls.size(); ++i)
    EXPECT_TRUE(calls[i].call.starts_with("RegisterXS") ||
                calls[i].call == "RegisterExternalPropName")
        << calls[i].call;
}

TEST(Ravex, ClassAndArrayRegistrationsAgainstXMLNames) {
  std::multiset<std::string> classes, arrays;
  int propNames = 0;
  for (const RecordedCall& c : registeredContracts().callsOf("WSIntegracaoRavex")) {
    if (c.call == "RegisterExternalPropName") ++propNames;
    if (!c.call.starts_with("RegisterXS")) continue;
    // A registration counts under its ExtName when set, else under its Name. This means every
    // RegisterXS call must carry an ExtName argument, since argument throws otherwise.
    const std::string xml =
        argument(c, "ExtName").empty() ? argument(c, "Name") : argument(c, "ExtName");
    if (c.call == "RegisterXSClass") classes.insert(xml);
    if (c.call == "RegisterXSInfo") arrays.insert(xml);
  }
  // 35 class registrations over 30 distinct names leaves five names registered twice, exactly the
  // five checked below. Likewise, 16 array registrations over 13 names leaves three doubled.
  EXPECT_EQ(classes.size(), 35u);
  EXPECT_EQ(std::set<std::string>(classes.begin(), classes.end()).size(), 30u);
  EXPECT_EQ(arrays.size(), 16u);
  EXPECT_EQ(std::set<std::string>(arrays.begin(), arrays.end()).size(), 13u);
  // Six external property names, matching the six array fields checked in the last test.
  EXPECT_EQ(propNames, 6);
  for (const char* doubled : {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult",
                              "sgrRetornaReservasClienteResult", "ReturnDataset"})
    EXPECT_EQ(classes.count(doubled), 2u) << doubled;
  for (const char* doubled : {"ArrayOfAnomalia", "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"})
    EXPECT_EQ(arrays.count(doubled), 2u) << doubled;
}

struct Pair {
  const char* xmlName;
  const char* first;   // registered first; the SOAP binding's
  const char* second;  // the HTTP bindings'
  bool elementPair;    // the second is an empty subclass of the first
};

class RavexPairs : public testing::TestWithParam<Pair> {};

// Entries come in findXML order, so entries[0] is the one registered first.
TEST_P(RavexPairs, AreRegisteredFirstThenSecondUnderOneName) {
  const Pair& p = GetParam();
  const auto entries =
      registeredContracts().typeEntries("WSIntegracaoRavex", ravexNamespace(), p.xmlName);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->Name, p.first);
  // ExtName is empty when the internal name already equals the XML name. For Retorno, entry 0 is
  // Retorno2 with ExtName "Retorno" and entry 1 is Retorno with an empty ExtName. ReturnDataset
  // reverses this: entry 0 has an empty ExtName and ReturnDataset2 has ExtName "ReturnDataset".
  EXPECT_EQ(entries[0]->ExtName, std::string(p.first) == p.xmlName ? "" : p.xmlName);
  EXPECT_EQ(entries[1]->Name, p.second);
  EXPECT_EQ(entries[1]->ExtName, std::string(p.second) == p.xmlName ? "" : p.xmlName);
  if (p.elementPair) {
    // Only for element pairs is the second entry's class checked to derive from the first's; its
    // Info is cast to a class without a kind check.
    EXPECT_EQ(static_cast<const soap::TRemotableClass*>(entries[1]->Info)->parent(),
              entries[0]->Info);
  }
}

// The eight XML names are the five doubled classes and three doubled arrays counted above.
INSTANTIATE_TEST_SUITE_P(
    Ravex, RavexPairs,
    testing::Values(Pair{"Retorno", "Retorno2", "Retorno", true},
                    Pair{"StatusVeiculo", "StatusVeiculo2", "StatusVeiculo", true},
                    Pair{"sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult2",
                         "sgrCancelaProgramacaoResult", true},
                    Pair{"sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult2",
                         "sgrRetornaReservasClienteResult", true},
                    Pair{"ReturnDataset", "ReturnDataset", "ReturnDataset2", false},
                    Pair{"ArrayOfAnomalia", "ArrayOfAnomalia2", "ArrayOfAnomalia", false},
                    Pair{"ArrayOfNotaEntregue", "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue",
                         false},
                    Pair{"ArrayOfRetornoDevolucao", "ArrayOfRetornoDevolucao2",
                         "ArrayOfRetornoDevolucao", false}));

struct Returned {
  const char* operation;
  const char* soap;  // the type the SOAP binding's operation returns
  const char* http;  // the HTTP bindings'
};

class RavexReturns : public testing::TestWithParam<Returned> {};

TEST_P(RavexReturns, TheSoapBindingReturnsTheFirstOfEachPair) {
  const Returned& r = GetParam();
  auto result = [&](const char* binding) -> std::string {
    const soap::TMethodDecl* m =
        registeredContracts().interfaceEntry(binding).Info->findMethod(r.operation);
    // "(none)" stands both for an operation missing from the binding and for one with no result.
    return m && m->result ? std::string(m->result->name()) : "(none)";
  };
  // The SOAP binding returns the first-registered type of each pair (the one suffixed 2), and both
  // HTTP bindings return the second.
  EXPECT_EQ(result("SiviraFullWebServiceSoap"), r.soap);
  EXPECT_EQ(result("SiviraFullWebServiceHttpGet"), r.http);
  EXPECT_EQ(result("SiviraFullWebServiceHttpPost"), r.http);
}

INSTANTIATE_TEST_SUITE_P(
    Ravex, RavexReturns,
    testing::Values(Returned{"Autenticar", "Retorno2", "Retorno"},
                    Returned{"CancelarViagemPlanejada", "Retorno2", "Retorno"},
                    Returned{"RetornarStatusVeiculo", "StatusVeiculo2", "StatusVeiculo"},
                    Returned{"ConsultarPlacaDisponivel", "StatusVeiculo2", "StatusVeiculo"},
                    Returned{"sgrCancelaProgramacao", "sgrCancelaProgramacaoResult2",
                             "sgrCancelaProgramacaoResult"},
                    Returned{"sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult2",
                             "sgrRetornaReservasClienteResult"},
                    Returned{"RetornarAnomalias", "ArrayOfAnomalia2", "ArrayOfAnomalia"},
                    Returned{"RetornarNFsEntregues", "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
                    Returned{"RetornarViagemDevolucao", "ArrayOfRetornoDevolucao2",
                             "ArrayOfRetornoDevolucao"},
                    Returned{"GravarLog", "(none)", "(none)"}));

TEST(Ravex, TheTwoDatasetsBelongToTheirOwnResults) {
  const RegisteredContracts& r = registeredContracts();
  auto datasetOf = [&](const char* result) {
    // findField is dereferenced directly, so each result class must declare a ReturnDataset field.
    return r.fieldClass("WSIntegracaoRavex", ravexNamespace(), result)
        .findField("ReturnDataset")
        ->type->name();
  };
  EXPECT_EQ(datasetOf("sgrAdicionarProgramacaoResult"), "ReturnDataset");
  EXPECT_EQ(datasetOf("sgrEditarProgramacaoResult"), "ReturnDataset2");
  // The parentless class under ReturnDataset has schema as its first field, carried by reference.
  const auto& schema =
      r.fieldClass("WSIntegracaoRavex", ravexNamespace(), "ReturnDataset").declaredFields().front();
  EXPECT_EQ(schema.name, "schema");
  EXPECT_EQ(schema.options, soap::xoRef);
}

TEST(Ravex, OperationsOfTheThreeBindings) {
  const RegisteredContracts& r = registeredContracts();
  // The SOAP binding declares 27 operations and each HTTP binding 11.
  EXPECT_EQ(r.interfaceEntry("SiviraFullWebServiceSoap").Info->methods().size(), 27u);
  for (const char* http : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
    const soap::TInterfaceEntry& e = r.interfaceEntry(http);
    EXPECT_EQ(e.Info->methods().size(), 11u);
    EXPECT_FALSE(e.InvokeOption.has_value());
    // The HTTP bindings get no invoke option and no per-method registrations.
    EXPECT_TRUE(e.methods.empty());
    for (const soap::TMethodDecl& m : e.Info->methods())
      for (const soap::TParamDecl& p : m.params) EXPECT_EQ(p.type->name(), "string") << m.name;
  }
  const soap::TMethodDecl& soapCancel =
      *r.interfaceEntry("SiviraFullWebServiceSoap").Info->findMethod("sgrCancelaProgramacao");
  EXPECT_EQ(soapCancel.findParam("IdUnidade")->type->name(), "int");
}

struct FieldCase {
  const char* type;
  // Options are raw values compared against each declared field's options.
  std::vector<std::pair<const char*, unsigned>> fields;  // name, options
};

class RavexFields : public testing::TestWithParam<FieldCase> {};

TEST_P(RavexFields, KeepTheServiceOrderAndOptions) {
  const FieldCase& c = GetParam();
  const auto& fields = registeredContracts()
                           .fieldClass("WSIntegracaoRavex", ravexNamespace(), c.type)
                           .declaredFields();
  // Converting to std::string makes the comparison go by content; comparing whole vectors checks
  // count, order and options at once.
  std::vector<std::pair<std::string, unsigned>> got, want;
  for (const auto& f : fields) got.emplace_back(f.name, f.options);
  for (const auto& [n, o] : c.fields) want.emplace_back(n, o);
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Ravex, RavexFields,
    testing::Values(FieldCase{"Retorno", {{"Id", 0}, {"Mensagem", 1}, {"Identificador", 1}}},
                    FieldCase{"StatusVeiculo", {{"Placa", 1}, {"Status", 1}, {"CodigoStatus", 0}}},
                    FieldCase{"CoordenadaRoteiro", {{"Orderm", 0}}},
                    FieldCase{"sgrRetornaReservasClienteResult",
                              {{"sgrRetornaReservasCliente", 1}}},
                    FieldCase{"programacao",
                              {{"nrProgramacao", 1},
                               {"cdProduto", 1},
                               {"vlPeso", 4},
                               {"cdTipoCarga", 1},
                               {"nrCGCCPFLocalCarregamento", 1},
                               {"dtPrevIniCarreg", 0},
                               {"dtPrevFimCarreg", 0},
                               {"dtConfirmacao", 0},
                               {"destinatarios", 1}}},
                    FieldCase{"Table1",
                              {{"CDMONIT", 1},
                               {"CDPROGRAMACAO", 1},
                               {"NRPLACA", 1},
                               {"CARRETA1", 1},
                               {"NRCPFMOT", 1},
                               {"DSMOT", 1},
                               {"FLSITUACAO", 1},
                               {"DSFLSITUACAO", 1},
                               {"CDCIDORIG", 1},
                               {"DSNOMECIDORIG", 1},
                               {"CDCIDDEST", 1},
                               {"DSNOMECIDDEST", 1},
                               {"NRCONTROLEPROGRAMACAO1", 1},
                               {"NRCONTROLEPROGRAMACAO2", 1},
                               {"NRCONTROLEPROGRAMACAO3", 1},
                               {"NRCONTROLEPROGRAMACAO4", 1},
                               {"NRCONTROLEPROGRAMACAO6", 1},
                               {"DTINCL", 0},
                               {"CARACTERISTICAVEICULO", 1},
                               {"DSNOMEDESTINATARIO", 1},
                               {"DTPREVORIG", 0},
                               {"DTPREVCHEGADA", 0},
                               {"DTULTPOS", 0},
                               {"PROGRAMADORINCLUSAO", 1}}}));

TEST(Ravex, ViagemMixesRequiredOptionalAndNillableFields) {
  const auto& viagem =
      registeredContracts().fieldClass("WSIntegracaoRavex", ravexNamespace(), "Viagem");
  // The size is asserted before back() is used below.
  ASSERT_EQ(viagem.declaredFields().size(), 32u);
  EXPECT_EQ(viagem.findField("IdCliente")->options, soap::xoNillable);
  // IdCliente is nillable but has no specified flag.
  EXPECT_FALSE(viagem.findField("IdCliente")->hasSpecifiedFlag());
  EXPECT_EQ(viagem.findField("PossuiOrdemEspecial")->options, 0u);
  EXPECT_EQ(viagem.findField("Entregas")->options, soap::xoOptional);
  EXPECT_EQ(viagem.declaredFields().back().name, "InicioPreFrio");
}

TEST(Ravex, ExternalPropertyNamesGoToSixArrayFieldsOnly) {
  const RegisteredContracts& r = registeredContracts();
  const std::string ns = ravexNamespace();
  struct Case {
    const char* type;
    const char* field;
    const char* item;  // empty: none registered
  };
  for (const Case& c :
       std::vector<Case>{{"sgrRetornaReservasCliente", "Table", "Table1"},
                         {"programacao", "destinatarios", "DestinatarioProgramacao"},
                         {"Anomalia", "ItensDevolvidos", "ItemAnomalia"},
                         {"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
                         {"ViagemPlanejada", "Entregas", "EntregaPlanejada"},
                         {"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
                         {"Viagem", "Entregas", ""},
                         {"Entrega", "NotasFiscais", ""},
                         {"NotaFiscal", "Itens", ""}}) {
    // An empty item name (tested by its first character) expects no external name; otherwise the
    // expected text is [ArrayItemName="item"].
    const std::string expected =
        *c.item ? std::string("[ArrayItemName=\"") + c.item + "\"]" : std::string();
    // Looked up on the parentless class that fieldClass returns for each type.
    EXPECT_EQ(r.types.externalPropName(r.fieldClass("WSIntegracaoRavex", ns, c.type), c.field),
              expected)
        << c.type << "." << c.field;
  }
}

}  // namespace
}  // namespace etq::test
