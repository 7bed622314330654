// The freight platform's four interfaces: operations and their method and
// parameter entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RegisteredContracts.h"
#include "soap/XMLOptions.h"

namespace etq::test {
namespace {

using services::RecordedCall;

// (parameter, namespace attribute, options) in registration order.
using Entries = std::vector<std::tuple<std::string, std::string, unsigned>>;

Entries entriesOf(const std::string& interfaceName, const std::string& operation) {
  const soap::TMethodEntry* m =
      registeredContracts().interfaceEntry(interfaceName).findMethod(operation);
  if (!m) return {{"(no method entry)", "", 0}};
  Entries out;
  for (const soap::TParamEntry& p : m->params)
    out.emplace_back(p.InternalParamName, p.Namespace, p.XMLOptions);
  return out;
}

std::string nsAttribute(const std::string& clr) {
  return "[Namespace=\"" + dataContract(clr) + "\"]";
}
TEST(FreightInterfaces, RegisterWithTheServiceNamespaceUtf8ActionAndDocumentStyle) {
  const RegisteredContracts& r = registeredContracts();
  const std::string ns = r.interfaceEntry("ICTe").Namespace;
  for (const char* name : {"ICTe", "IMDFe", "INFe", "ICargas"}) {
    const soap::TInterfaceEntry& e = r.interfaceEntry(name);
    EXPECT_EQ(e.Namespace, ns);
    EXPECT_EQ(e.WSDLEncoding, "utf-8");
    EXPECT_EQ(e.Doc, "");
    EXPECT_EQ(e.ExtName, "");
    EXPECT_EQ(*e.DefSOAPAction, ns + name + "/%operationName%");
    EXPECT_TRUE(e.documentStyle());
  }
  EXPECT_EQ(r.interfaceEntry("ICTe").soapAction("BuscarCTes"), ns + "ICTe/BuscarCTes");
}

struct OperationCount {
  const char* interfaceName;
  size_t operations;
};

class OperationCounts : public testing::TestWithParam<OperationCount> {};

TEST_P(OperationCounts, OneMethodEntryPerDeclaredOperation) {
  const soap::TInterfaceEntry& e = registeredContracts().interfaceEntry(GetParam().interfaceName);
  EXPECT_EQ(e.Info->methods().size(), GetParam().operations);
  if (isFreight(e.Info->unitName())) {
    ASSERT_EQ(e.methods.size(), GetParam().operations);
    for (const soap::TMethodEntry& m : e.methods) {
      EXPECT_EQ(m.ExternalName, "");
      EXPECT_EQ(m.ReturnName, "[ReturnName=\"" + m.InternalName + "Result\"]");
      EXPECT_EQ(m.XMLOptions, soap::xoOptional | soap::xoNillable);
      // The result entry comes last, with the envelope's namespace.
      ASSERT_FALSE(m.params.empty()) << m.InternalName;
      EXPECT_EQ(m.params.back().InternalParamName, m.InternalName + "Result");
      EXPECT_EQ(m.params.back().Namespace, "[Namespace=\"" + kSgt + "\"]");
      EXPECT_EQ(m.params.back().XMLOptions, soap::xoNillable);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Interfaces, OperationCounts,
                         testing::Values(OperationCount{"ICTe", 42}, OperationCount{"IMDFe", 11},
                                         OperationCount{"INFe", 34}, OperationCount{"ICargas", 101},
                                         OperationCount{"SiviraFullWebServiceSoap", 27},
                                         OperationCount{"SiviraFullWebServiceHttpGet", 11},
                                         OperationCount{"SiviraFullWebServiceHttpPost", 11},
                                         OperationCount{"LeitorCarnesWS", 1},
                                         OperationCount{"ISDMCep", 9},
                                         OperationCount{"WSTransacional", 1}));

TEST(FreightOperations, BuscarCTesIsRegisteredAsTheExample) {
  const auto calls = registeredContracts().callsOf("WSCTe");
  const auto method = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& c) {
    return c.call == "RegisterMethodInfo" && argument(c, "InternalName") == "BuscarCTes";
  });
  ASSERT_NE(method, calls.end());
  EXPECT_EQ(argument(*method, "ExternalName"), "");
  EXPECT_EQ(argument(*method, "ReturnName"), "[ReturnName=\"BuscarCTesResult\"]");
  EXPECT_EQ(argument(*method, "XMLOptions"), "5");
  std::vector<std::string> next;
  for (auto c = method + 1; c != calls.end() && c->call == "RegisterParamInfo"; ++c)
    next.push_back(argument(*c, "MethodName") + " " + argument(*c, "InternalParamName") + " " +
                   argument(*c, "ExternalParamName") + "|" + argument(*c, "Namespace") + " " +
                   argument(*c, "XMLOptions"));
  EXPECT_EQ(next, (std::vector<std::string>{
                      "BuscarCTes protocolo |" +
                          nsAttribute("Dominio.ObjetosDeValor.WebService.Carga") + " 4",
                      "BuscarCTes tipoDocumentoRetorno |" +
                          nsAttribute("Dominio.ObjetosDeValor.Embarcador.Enumeradores") + " 0",
                      "BuscarCTes BuscarCTesResult |" + nsAttribute("SGT.WebService") + " 4"}));
}

TEST(FreightOperations, IMDFeHasElevenOperationsWithTheirEntriesByKind) {
  const std::string result = nsAttribute("SGT.WebService");
  const std::string tipo = nsAttribute("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
  const std::map<std::string, Entries> expected = {
      {"BuscarMDFes", {{"tipoDocumentoRetorno", tipo, 0}, {"BuscarMDFesResult", result, 4}}},
      {"BuscarMDFesPorCarga",
       {{"tipoDocumentoRetorno", tipo, 0}, {"BuscarMDFesPorCargaResult", result, 4}}},
      {"BuscarMDFesPorPeriodo",
       {{"dataInicial", "", 4},
        {"dataFinal", "", 4},
        {"tipoDocumentoRetorno", tipo, 0},
        {"BuscarMDFesPorPeriodoResult", result, 4}}},
      {"BuscarMDFePorProtocolo",
       {{"tipoDocumentoRetorno", tipo, 0}, {"BuscarMDFePorProtocoloResult", result, 4}}},
      {"SolicitarEncerramentoMDFePorChaveCTe",
       {{"chaveCTe", "", 4}, {"SolicitarEncerramentoMDFePorChaveCTeResult", result, 4}}},
      {"EnviarArquivoXMLMDFe",
       {{"arquivo", "[Namespace=\"http://schemas.microsoft.com/Message\"]", 0},
        {"EnviarArquivoXMLMDFeResult", result, 4}}},
      {"ConsultaStatusMDFePorChaveCTe",
       {{"chaveCTe", "", 4}, {"ConsultaStatusMDFePorChaveCTeResult", result, 4}}},
      {"SolicitarEmissaoMDFe",
       {{"mdfeManual", nsAttribute("Dominio.ObjetosDeValor.WebService.MDFe"), 4},
        {"SolicitarEmissaoMDFeResult", result, 4}}},
      {"BuscarMDFesPorMDFeManual",
       {{"tipoDocumentoRetorno", tipo, 0}, {"BuscarMDFesPorMDFeManualResult", result, 4}}},
      {"EnviarMDFeAquaviario",
       {{"mdfeAquaviario", nsAttribute("Dominio.ObjetosDeValor.WebService.MDFe"), 4},
        {"EnviarMDFeAquaviarioResult", result, 4}}},
      {"AtualizarSituacaoMDFeAquaviario",
       {{"chaveMDFe", "", 4},
        {"statusMDFe", nsAttribute("Dominio.Enumeradores"), 0},
        {"protocolo", "", 4},
        {"mensagemRetornoSefaz", "", 4},
        {"motivo", "", 4},
        {"AtualizarSituacaoMDFeAquaviarioResult", result, 4}}},
  };
  const soap::TInterfaceEntry& mdfe = registeredContracts().interfaceEntry("IMDFe");
  ASSERT_EQ(mdfe.methods.size(), 11u);
  for (const soap::TMethodEntry& m : mdfe.methods) {
    ASSERT_TRUE(expected.count(m.InternalName)) << m.InternalName;
    EXPECT_EQ(entriesOf("IMDFe", m.InternalName), expected.at(m.InternalName)) << m.InternalName;
  }
}

struct EntryCase {
  const char* interfaceName;
  const char* operation;
  Entries entries;  // without the result entry
};

class EntriesByKind : public testing::TestWithParam<EntryCase> {};

TEST_P(EntriesByKind, FollowTheParameterKinds) {
  const EntryCase& c = GetParam();
  Entries got = entriesOf(c.interfaceName, c.operation);
  ASSERT_FALSE(got.empty());
  got.pop_back();
  EXPECT_EQ(got, c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    FreightOperations, EntriesByKind,
    testing::Values(
        // The four nillable decimal, dateTime and boolean parameters.
        EntryCase{"INFe",
                  "EnviarImagemCanhoto",
                  {{"latitude", "", 4},
                   {"longitude", "", 4},
                   {"tokenImagem", "", 4},
                   {"dataEntregaNotaCliente", "", 4},
                   {"chaveNFe", "", 4},
                   {"cnpjCpfEmissor", "", 4}}},
        EntryCase{"ICargas",
                  "BuscarCargasPorTransportadorV2",
                  {{"naoRetornarCargasComplementares", "", 4}}},
        EntryCase{"ICargas",
                  "AtualizarFaixaTemperatura",
                  {{"codigoIntegracao", "", 4},
                   {"descricao", "", 4},
                   {"faixaInicial", "", 4},
                   {"faixaFinal", "", 4}}},
        EntryCase{"ICargas",
                  "CriarFaixaTemperatura",
                  {{"codigoIntegracao", "", 4}, {"descricao", "", 4}}},
        // Decimals that are not nillable, ints: no entry; enumerations: 0.
        EntryCase{"ICTe", "QuitarTituloCTe", {{"dataPagamento", "", 4}, {"observacao", "", 4}}},
        EntryCase{"ICargas",
                  "AverbarCarga",
                  {{"numeroBooking", "", 4},
                   {"numeroOrgemServico", "", 4},
                   {"forma", nsAttribute("Dominio.Enumeradores"), 0}}},
        EntryCase{"INFe",
                  "EnvioNFeColeta",
                  {{"numeroOS", "", 4},
                   {"numeroContainer", "", 4},
                   {"listaLacres",
                    "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
                    "ArrayItemName=\"string\"]",
                    4},
                   {"listaChaves",
                    "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
                    "ArrayItemName=\"string\"]",
                    4}}},
        EntryCase{"ICargas",
                  "AgruparCargas",
                  {{"ProtocoloCargas",
                    "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
                    "ArrayItemName=\"int\"]",
                    4}}},
        EntryCase{"ICargas",
                  "DisponibilizarCargaPedidosDestinadoParaSeparacao",
                  {{"pedidos",
                    "[Namespace=\"" + dataContract("Dominio.ObjetosDeValor.WebService.Carga") +
                        "\", ArrayItemName=\"Pedido\"]",
                    4}}},
        EntryCase{"ICTe",
                  "IntegrarCTesAnteriores",
                  {{"protocolo", nsAttribute("Dominio.ObjetosDeValor.WebService.Carga"), 4},
                   {"TokensXMLCtes",
                    "[Namespace=\"" + dataContract("Dominio.ObjetosDeValor.Embarcador.CTe") +
                        "\", ArrayItemName=\"TokenCte\"]",
                    4}}},
        EntryCase{"ICTe",
                  "EnviarCTe",
                  {{"cte", nsAttribute("Dominio.ObjetosDeValor.Embarcador.CTe"), 4}}},
        EntryCase{"ICTe",
                  "EnviarArquivoXMLCTe",
                  {{"arquivo", "[Namespace=\"http://schemas.microsoft.com/Message\"]", 0}}},
        // No parameters, or int ones only: the method and the result alone.
        EntryCase{"ICargas", "BuscarCargasPorTransportador", {}},
        EntryCase{"ICargas", "BuscarCargasAgrupadasAguardandoIntegracao", {}},
        EntryCase{"ICargas", "BuscarCargasCanceladasPorTransportador", {}},
        EntryCase{"ICargas", "BuscarCargaPedidoDestinado", {}},
        EntryCase{"ICTe", "ConfirmarIntegracaoCTeComplementar", {}}));

TEST(FreightOperations, DeclaredOperationsReturnTheirEnvelopes) {
  const soap::TInterfaceType& cte = *registeredContracts().interfaceEntry("ICTe").Info;
  EXPECT_EQ(cte.methods().front().name, "BuscarAverbacaoCTes");
  const soap::TMethodDecl& buscar = *cte.findMethod("BuscarCTes");
  EXPECT_EQ(registeredContracts().types.xmlTypeName(*buscar.result).name,
            "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU");
  ASSERT_EQ(buscar.params.size(), 4u);
  EXPECT_EQ(registeredContracts().types.xmlTypeName(*buscar.params[0].type).URI,
            dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
  // A result is a class of the module that declares the operation.
  EXPECT_EQ(buscar.result->unitName(), "WSCTe");
}

}  // namespace
}  // namespace etq::test
