// The freight platform's data-contract types as its four contract modules
// register them.
#include <gtest/gtest.h>

#include <set>

#include "RegisteredContracts.h"
#include "soap/XMLOptions.h"

namespace etq::test {
namespace {

// Each freight entry is keyed by its namespace URI and XML name, so a type that several modules
// register under the same namespace and name counts once. The four totals therefore pin the union
// of what the freight modules register, not the number of registrations.
TEST(FreightTypes, DistinctTotalsAcrossTheFourModules) {
  std::set<std::pair<std::string, std::string>> complex, arrays, enums;
  std::set<std::string> namespaces;
  // entries() holds every module's registrations, so isFreight on the type info's unit name is
  // what narrows the loop to the freight modules.
  for (const soap::TRemotableTypeEntry& e : registeredContracts().types.entries()) {
    if (!isFreight(e.Info->unitName())) continue;
    namespaces.insert(e.URI);
    const auto key = std::make_pair(e.URI, e.xmlName());
    // Anything that is neither a class nor an array falls into the default branch, so enums counts
    // every other kind and would grow if another kind were registered.
    switch (e.Info->kind()) {
      case soap::TypeKind::Class:
        complex.insert(key);
        break;
      case soap::TypeKind::Array:
        arrays.insert(key);
        break;
      default:
        enums.insert(key);
    }
  }
  EXPECT_EQ(complex.size(), 295u);
  EXPECT_EQ(arrays.size(), 109u);
  EXPECT_EQ(enums.size(), 105u);
  EXPECT_EQ(namespaces.size(), 42u);
}

// A root complex type (one with no parent) must be directly followed by a class derived from it,
// with the same namespace, XML name and unit. This pins the pairing of a field class with its
// element class and the order in which they are registered.
TEST(FreightTypes, EveryComplexTypeHasAFieldClassThenItsElementClass) {
  const auto& entries = registeredContracts().types.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const soap::TRemotableTypeEntry& e = entries[i];
    if (!isFreight(e.Info->unitName()) || e.Info->kind() != soap::TypeKind::Class) continue;
    const auto* cls = static_cast<const soap::TRemotableClass*>(e.Info);
    // Classes with a parent are themselves element classes, so skipping them keeps them from being
    // checked as roots.
    if (cls->parent()) continue;
    // A root class registered last would have no following entry, so the assertion stops the test
    // before it indexes past the end.
    ASSERT_LT(i + 1, entries.size());
    const soap::TRemotableTypeEntry& element = entries[i + 1];
    // Comparing the parent pointer proves that the next entry derives from this exact
    // registration, not just from some class with the same name.
    EXPECT_EQ(static_cast<const soap::TRemotableClass*>(element.Info)->parent(), cls) << e.Name;
    EXPECT_EQ(element.URI, e.URI);
    EXPECT_EQ(element.xmlName(), e.xmlName());
    EXPECT_TRUE(element.Info->unitName() == e.Info->unitName());
  }
}

// Each freight module registers RetornoOfboolean under kSgt as two entries. The first has the
// numbered Name RetornoOfboolean2 and an ExtName that maps it back to the XML name, and the second
// keeps the plain name. Gathering the first entry's Info from every module and expecting four
// distinct pointers proves that no two modules share one class object.
TEST(FreightTypes, SharedTypesAreRegisteredByEachModuleWithItsOwnClass) {
  const RegisteredContracts& r = registeredContracts();
  std::set<const soap::TTypeInfo*> classes;
  for (const std::string& m : freightModules()) {
    const auto entries = r.typeEntries(m, kSgt, "RetornoOfboolean");
    ASSERT_EQ(entries.size(), 2u) << m;
    EXPECT_EQ(entries[0]->Name, "RetornoOfboolean2");
    EXPECT_EQ(entries[0]->ExtName, "RetornoOfboolean");
    EXPECT_EQ(entries[1]->Name, "RetornoOfboolean");
    classes.insert(entries[0]->Info);
  }
  EXPECT_EQ(classes.size(), 4u);
}

// When namespaces in one module share an XML name, the class Names get numbers so they stay
// distinct. In WSCTe the CTe of Embarcador.CTe yields "CTe3 CTe" and that of WebService.CTe yields
// "CTe4 CTe2".
TEST(FreightTypes, NamesSharedByNamespacesGetNumberedClasses) {
  const RegisteredContracts& r = registeredContracts();
  // The lambda joins the Names of the matching entries with a trailing space, so the whole
  // registration list compares as one string.
  auto names = [&](const std::string& clr, const char* xml) {
    std::string out;
    for (const auto* e : r.typeEntries("WSCTe", dataContract(clr), xml)) out += e->Name + " ";
    return out;
  };
  EXPECT_EQ(names("Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"), "CTe3 CTe ");
  EXPECT_EQ(names("Dominio.ObjetosDeValor.WebService.CTe", "CTe"), "CTe4 CTe2 ");
  // For ArrayOfMotorista in WSCargas, the Dominio.ObjetosDeValor array keeps its name with an
  // empty ExtName. The other two become ArrayOfMotorista2 and ArrayOfMotorista3, with an ExtName
  // naming the XML type.
  auto arrays = [&](const std::string& clr) {
    const auto e = r.typeEntries("WSCargas", dataContract(clr), "ArrayOfMotorista");
    // The value "?" stands for any count other than one, so an unexpected number of registrations
    // fails the comparison with a readable value.
    return e.size() == 1 ? e[0]->Name + "/" + e[0]->ExtName : std::string("?");
  };
  EXPECT_EQ(arrays("Dominio.ObjetosDeValor"), "ArrayOfMotorista/");
  EXPECT_EQ(arrays("Dominio.ObjetosDeValor.Embarcador.Carga"),
            "ArrayOfMotorista2/ArrayOfMotorista");
  EXPECT_EQ(arrays("Dominio.ObjetosDeValor.WebService.Rest"), "ArrayOfMotorista3/ArrayOfMotorista");
}

// UnidadeMedida exists in WSCTe both as an enumeration in Dominio.Enumeradores and as a field
// class plus element class in Embarcador.CTe, and the two must not end up with the same Name.
TEST(FreightTypes, UnidadeMedidaIsAnEnumerationAndAComplexType) {
  const RegisteredContracts& r = registeredContracts();
  const auto enumeration =
      r.typeEntries("WSCTe", dataContract("Dominio.Enumeradores"), "UnidadeMedida");
  ASSERT_EQ(enumeration.size(), 1u);
  EXPECT_EQ(enumeration[0]->Info->kind(), soap::TypeKind::Enumeration);
  const auto complex = r.typeEntries("WSCTe", dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"),
                                     "UnidadeMedida");
  ASSERT_EQ(complex.size(), 2u);
  EXPECT_EQ(complex[0]->Info->kind(), soap::TypeKind::Class);
  EXPECT_NE(complex[0]->Name, enumeration[0]->Name);
}

// A case gives a RetornoOf envelope's XML name together with the XML type and option bits its
// Objeto field must carry.
struct EnvelopeCase {
  const char* name;
  const char* payload;  // Objeto's XML type
  unsigned objetoOptions;
};

class Envelopes : public testing::TestWithParam<EnvelopeCase> {};

// For each module that registers the envelope, its own declared fields must be exactly these five,
// in alphabetical order, with these XML types and options. Only Objeto varies from one envelope to
// the next.
TEST_P(Envelopes, DifferOnlyInTheirPayload) {
  const EnvelopeCase& c = GetParam();
  const RegisteredContracts& r = registeredContracts();
  for (const std::string& m : freightModules()) {
    // A module that does not register this envelope is skipped, because fieldClass is only asked
    // for types that the module has.
    if (r.typeEntries(m, kSgt, c.name).empty()) continue;
    const auto& fields = r.fieldClass(m, kSgt, c.name).declaredFields();
    std::vector<std::tuple<std::string, std::string, unsigned>> got;
    for (const auto& f : fields)
      got.emplace_back(f.name, r.types.xmlTypeName(*f.type).name, f.options);
    EXPECT_EQ(got, (std::vector<std::tuple<std::string, std::string, unsigned>>{
                       {"CodigoMensagem", "int", 1},
                       {"DataRetorno", "string", 5},
                       {"Mensagem", "string", 5},
                       {"Objeto", c.payload, c.objetoOptions},
                       {"Status", "boolean", 1}}))
        << m << " " << c.name;
  }
}

// The string-like payloads (string, CTe, the array and the paging type) carry 5, and int, boolean
// and the enumerations carry 1. These match the fixed fields: DataRetorno, a string, carries 5 and
// CodigoMensagem, an int, carries 1.
INSTANTIATE_TEST_SUITE_P(
    FreightTypes, Envelopes,
    testing::Values(EnvelopeCase{"RetornoOfboolean", "boolean", 1},
                    EnvelopeCase{"RetornoOfint", "int", 1},
                    EnvelopeCase{"RetornoOfstring", "string", 5},
                    EnvelopeCase{"RetornoOfStatusMDFeCgwIm_SdB", "StatusMDFe", 1},
                    EnvelopeCase{"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
                                 "RetornoSolicitacaoCancelamento", 1},
                    EnvelopeCase{"RetornoOfCTe_S2VakUsz", "CTe", 5},
                    EnvelopeCase{"RetornoOfArrayOfstringuHEDJ7Dj", "ArrayOfstring", 5},
                    EnvelopeCase{"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
                                 "PaginacaoOfCTepIzbOyUQ", 5}));

// Collects the distinct XML names of the freight types in the kSgt namespace. Names starting with
// RetornoOf count as envelopes and all others as paging types. The set removes repeats across
// modules.
TEST(FreightTypes, FortyNineEnvelopesAndNineteenPagingTypes) {
  std::set<std::string> envelopes, pages;
  for (const soap::TRemotableTypeEntry& e : registeredContracts().types.entries()) {
    if (!isFreight(e.Info->unitName()) || e.URI != kSgt) continue;
    (e.xmlName().starts_with("RetornoOf") ? envelopes : pages).insert(e.xmlName());
  }
  EXPECT_EQ(envelopes.size(), 49u);
  EXPECT_EQ(pages.size(), 19u);
  // Every non-envelope name in kSgt must be a PaginacaoOf type, so kSgt holds only these two
  // families.
  for (const std::string& p : pages) EXPECT_TRUE(p.starts_with("PaginacaoOf")) << p;
}

// A paging type has exactly two fields. The first is Itens, an array with options 5 whose external
// property names the item element, and the second is NumeroTotalDeRegistro with options 1.
TEST(FreightTypes, PagingCarriesItsItemsAndTheirElementName) {
  const RegisteredContracts& r = registeredContracts();
  struct Case {
    const char* page;
    const char* array;
    const char* item;
  };
  for (const Case& c : {Case{"PaginacaoOfCTepIzbOyUQ", "ArrayOfCTe", "CTe"},
                        Case{"PaginacaoOfint", "ArrayOfint", "int"},
                        Case{"PaginacaoOfMDFeUBGeyIFJ", "ArrayOfMDFe", "MDFe"}}) {
    // fieldClass resolves a type per module, so the MDFe paging type is looked up in WSMDFe and
    // the other two in WSCTe.
    const std::string module =
        c.page == std::string("PaginacaoOfMDFeUBGeyIFJ") ? "WSMDFe" : "WSCTe";
    const soap::TRemotableClass& page = r.fieldClass(module, kSgt, c.page);
    ASSERT_EQ(page.declaredFields().size(), 2u) << c.page;
    const soap::TFieldInfo& itens = page.declaredFields()[0];
    EXPECT_EQ(itens.name, "Itens");
    EXPECT_EQ(r.types.xmlTypeName(*itens.type).name, c.array);
    EXPECT_EQ(itens.options, 5u);
    // externalPropName returns the field's external annotation string. For PaginacaoOfint it must
    // be [ArrayItemName="int"].
    EXPECT_EQ(r.types.externalPropName(page, "Itens"),
              std::string("[ArrayItemName=\"") + c.item + "\"]");
    EXPECT_EQ(page.declaredFields()[1].name, "NumeroTotalDeRegistro");
    EXPECT_EQ(page.declaredFields()[1].options, 1u);
  }
}

// Two unrelated classes are both named Protocolos: the WebService.Carga one in WSCTe has six
// fields, and the Embarcador.Documentos one in WSCargas has a single long field.
TEST(FreightTypes, TheTwoProtocolos) {
  const RegisteredContracts& r = registeredContracts();
  const auto& carga =
      r.fieldClass("WSCTe", dataContract("Dominio.ObjetosDeValor.WebService.Carga"), "Protocolos");
  std::vector<std::tuple<std::string, std::string, unsigned>> got;
  for (const auto& f : carga.declaredFields())
    got.emplace_back(f.name, r.types.xmlTypeName(*f.type).name, f.options);
  // The fields run in ordinal order, so the lowercase protocoloIntegracaoCarga comes after the
  // uppercase Remetente.
  EXPECT_EQ(got, (std::vector<std::tuple<std::string, std::string, unsigned>>{
                     {"Destinatario", "Pessoa", 5},
                     {"ParametroIdentificacaoCliente", "string", 5},
                     {"RastreamentoPedido", "string", 5},
                     {"Remetente", "Pessoa", 5},
                     {"protocoloIntegracaoCarga", "int", 1},
                     {"protocoloIntegracaoPedido", "int", 1}}));
  const auto& documentos = r.fieldClass(
      "WSCargas", dataContract("Dominio.ObjetosDeValor.Embarcador.Documentos"), "Protocolos");
  ASSERT_EQ(documentos.declaredFields().size(), 1u);
  EXPECT_EQ(documentos.declaredFields()[0].name, "Protocolo");
  // This reads the raw type's name rather than xmlTypeName, expecting the built-in name "long".
  EXPECT_EQ(documentos.declaredFields()[0].type->name(), "long");
  EXPECT_EQ(documentos.declaredFields()[0].options, 1u);
}

// A case gives a Booking type's XML name and its expected fields as name and option pairs, in
// declared order.
struct BookingCase {
  const char* type;
  std::vector<std::pair<const char*, unsigned>> fields;
};

class Bookings : public testing::TestWithParam<BookingCase> {};

// Booking types in WSCargas' WebService.Carga namespace keep the service's field order, which is
// not alphabetical: ProtocolReferenceIntegration comes before ClientReference. None of their
// fields has a specified flag.
TEST_P(Bookings, KeepTheServiceOrderWithoutSpecifiedFlags) {
  const auto& fields =
      registeredContracts()
          .fieldClass("WSCargas", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
                      GetParam().type)
          .declaredFields();
  std::vector<std::pair<std::string, unsigned>> got, want;
  for (const auto& f : fields) {
    got.emplace_back(f.name, f.options);
    // The field name goes into the failure message so that a stray flag points to its field.
    EXPECT_FALSE(f.hasSpecifiedFlag()) << f.name;
  }
  // The expected pairs are copied into std::string pairs so that the comparison is by text rather
  // than by char pointer.
  for (const auto& [n, o] : GetParam().fields) want.emplace_back(n, o);
  EXPECT_EQ(got, want);
}

// The ten Booking types are listed with their option values as registered, which are 0 or 4 for
// each field.
INSTANTIATE_TEST_SUITE_P(
    FreightTypes, Bookings,
    testing::Values(BookingCase{"Booking",
                                {{"ProtocolReferenceIntegration", 4},
                                 {"ClientReference", 4},
                                 {"Reference", 4},
                                 {"ModeOfTransport", 0},
                                 {"TypeOfTransport", 0},
                                 {"Status", 4},
                                 {"Portage", 4},
                                 {"Container", 4}}},
                    BookingCase{"BookingStatus",
                                {{"ShipmentStatus", 0}, {"StatusMaritme", 4}, {"StatusAir", 4}}},
                    BookingCase{"BookingStatusMaritme",
                                {{"StatusCode", 4},
                                 {"StatusDateTime", 0},
                                 {"UTCTimeDifference", 4},
                                 {"StatusLocation", 4},
                                 {"StatusRemarks", 4}}},
                    BookingCase{"BookingStatusAir",
                                {{"StatusCode", 4},
                                 {"StatusDateTime", 0},
                                 {"UTCTimeDifference", 4},
                                 {"StatusLocation", 4}}},
                    BookingCase{"BookingPortage",
                                {{"Freight", 4}, {"RoutingInformation", 4}, {"CargoDetails", 4}}},
                    BookingCase{"BookingPortageFreight",
                                {{"BookingDate", 0},
                                 {"BookingNumber", 0},
                                 {"Despachante", 4},
                                 {"PortOfLoading", 4},
                                 {"PortOfLoadingETS", 0},
                                 {"PortOfDischargeETA", 0},
                                 {"RevisionOfDeparture", 0},
                                 {"Departure", 0},
                                 {"RevisionArrival", 0},
                                 {"FinalArrival", 0},
                                 {"GateOutDestination", 0},
                                 {"ShippingLineSCACCode", 4},
                                 {"OceanBLNo", 4},
                                 {"VoyageNo", 4},
                                 {"VesselName", 4},
                                 {"ShipmentMovement", 0},
                                 {"CargoDeadline", 0},
                                 {"DraftDeadline", 0}}},
                    BookingCase{"BookingPortageRoutingInformation",
                                {{"RoutingCode", 0},
                                 {"VoyageNo", 0},
                                 {"VesselName", 4},
                                 {"PortOfoadingLocation", 4},
                                 {"PortOfLoading", 0},
                                 {"PortOfDischargLocation", 4},
                                 {"PortOfDischarge", 0}}},
                    BookingCase{"BookingPortageCargoDetails", {{"TotalNumberOfPackages", 0}}},
                    BookingCase{"BookingContainer", {{"ContainerDetails", 4}}},
                    BookingCase{"BookingContainerDetails",
                                {{"EmptyGate", 0},
                                 {"TerminalName", 4},
                                 {"ContainerAtCY", 0},
                                 {"ContainerNumber", 4},
                                 {"SealNumber", 4},
                                 {"EmptyGateInDestination", 0}}}));

// Every other freight class, meaning every class whose XML name does not start with "Booking",
// must give each field a specified flag. Its field names must also rise strictly in std::string
// order.
TEST(FreightTypes, OtherFieldsRunInOrdinalOrderAndAreOptional) {
  const RegisteredContracts& r = registeredContracts();
  for (const soap::TRemotableTypeEntry& e : r.types.entries()) {
    if (!isFreight(e.Info->unitName()) || e.Info->kind() != soap::TypeKind::Class) continue;
    if (e.xmlName().starts_with("Booking")) continue;
    const auto& fields = static_cast<const soap::TRemotableClass*>(e.Info)->declaredFields();
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_TRUE(fields[i].hasSpecifiedFlag()) << e.Name << "." << fields[i].name;
      if (i) {
        // The comparison is strict, so a duplicate field name fails as well. It is also bytewise,
        // so "Remetente" sorts before "protocoloIntegracaoCarga".
        EXPECT_LT(fields[i - 1].name, fields[i].name) << e.Name;
      }
    }
  }
}

// For every array-typed declared field of every freight class, the external property must name the
// items by the XML name of the array's element type.
TEST(FreightTypes, EveryArrayFieldNamesItsItems) {
  const RegisteredContracts& r = registeredContracts();
  int arrayFields = 0;
  for (const soap::TRemotableTypeEntry& e : r.types.entries()) {
    if (!isFreight(e.Info->unitName()) || e.Info->kind() != soap::TypeKind::Class) continue;
    const auto& cls = static_cast<const soap::TRemotableClass&>(*e.Info);
    for (const soap::TFieldInfo& f : cls.declaredFields()) {
      if (f.type->kind() != soap::TypeKind::Array) continue;
      ++arrayFields;
      const std::string item =
          r.types.xmlTypeName(static_cast<const soap::TArrayType&>(*f.type).item()).name;
      EXPECT_EQ(r.types.externalPropName(cls, f.name), "[ArrayItemName=\"" + item + "\"]")
          << e.Name << "." << f.name;
    }
  }
  // Counting the array fields ensures the loop checked something, rather than passing because no
  // field matched.
  EXPECT_GT(arrayFields, 0);
}

// A case gives an enumeration's XML name, the CLR namespace passed to dataContract, and its values
// in declaration order.
struct EnumCase {
  const char* name;
  const char* clr;
  std::vector<std::string> values;
};

class Enumerations : public testing::TestWithParam<EnumCase> {};

// Every registration with this namespace and XML name is checked, in any module and without an
// isFreight filter. The seen flag requires at least one match.
TEST_P(Enumerations, CarryTheirValuesInDeclarationOrder) {
  const EnumCase& c = GetParam();
  bool seen = false;
  for (const soap::TRemotableTypeEntry& e : registeredContracts().types.entries()) {
    if (e.URI != dataContract(c.clr) || e.xmlName() != c.name) continue;
    // The assertion ends the test before the cast below can run on a type that is not an
    // enumeration.
    ASSERT_EQ(e.Info->kind(), soap::TypeKind::Enumeration);
    const auto& values = static_cast<const soap::TEnumType*>(e.Info)->values();
    // Copying into a vector lets the whole value list compare against the expected one. The unit
    // name in the message tells which module's copy differs.
    EXPECT_EQ(std::vector<std::string>(values.begin(), values.end()), c.values)
        << e.Info->unitName();
    seen = true;
  }
  EXPECT_TRUE(seen) << c.name;
}

// The values are kept as registered, including the non-ASCII Poupança.
INSTANTIATE_TEST_SUITE_P(
    FreightTypes, Enumerations,
    testing::Values(
        EnumCase{"TipoDocumentoRetorno",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"Nenhum", "PDF", "XML", "Todos"}},
        EnumCase{"TipoContaBanco",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"Nenhum", "Corrente", "Poupança", "Salario"}},
        EnumCase{"StatusMDFe",
                 "Dominio.Enumeradores",
                 {"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento",
                  "Encerrado", "EmCancelamento", "Cancelado", "Rejeicao", "EmitidoContingencia",
                  "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"}},
        EnumCase{"TipoCTE",
                 "Dominio.Enumeradores",
                 {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"}},
        EnumCase{"TipoServico",
                 "Dominio.Enumeradores",
                 {"Normal", "SubContratacao", "Redespacho", "RedIntermediario",
                  "ServVinculadoMultimodal", "TransporteDePessoas", "TransporteDeValores",
                  "ExcessoDeBagagem"}},
        EnumCase{"TipoTomador",
                 "Dominio.Enumeradores",
                 {"NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario",
                  "Intermediario", "Outros"}},
        EnumCase{"StatusAverbacaoCTe",
                 "Dominio.Enumeradores",
                 {"Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento",
                  "Rejeicao", "Todos"}},
        EnumCase{"SituacaoCarga",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe",
                  "PendeciaDocumentos", "AgImpressaoDocumentos", "ProntoTransporte", "EmTransporte",
                  "LiberadoPagamento", "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo",
                  "Anulada", "Todas", "PermiteCTeManual"}},
        EnumCase{"SituacaoCancelamentoCarga",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada",
                  "Reprovada", "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe",
                  "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe", "AgIntegracao",
                  "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada"}},
        EnumCase{"RetornoSolicitacaoCancelamento",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"}},
        EnumCase{"SituacaoCanhoto",
                 "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                 {"Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado",
                  "EntregueMotorista", "EnviadoCliente", "RecebidoCliente", "Cancelado"}},
        EnumCase{
            "SituacaoAlteracaoPedido",
            "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
            {"AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada"}}));

// Operation, parameter, field and type names must be present in exactly the spelling they are
// registered with. Where a nearby spelling exists, the test also expects it to be absent, so the
// check cannot pass on a renamed member.
TEST(FreightNames, AreRegisteredLetterForLetter) {
  const RegisteredContracts& r = registeredContracts();
  const soap::TInterfaceEntry& cargas = r.interfaceEntry("ICargas");
  for (const char* op :
       {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga", "BuscaTiposDeOperacao"})
    EXPECT_NE(cargas.findMethod(op), nullptr) << op;
  EXPECT_NE(cargas.findMethod("AverbarCarga")->findParam("numeroOrgemServico"), nullptr);
  EXPECT_NE(r.fieldClass("WSCTe", dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"),
                         "CTeSubstituicao")
                .findField("valorCTeSustituicao"),
            nullptr);
  const auto& routing =
      r.fieldClass("WSCargas", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
                   "BookingPortageRoutingInformation");
  EXPECT_NE(routing.findField("PortOfoadingLocation"), nullptr);
  EXPECT_EQ(routing.findField("PortOfLoadingLocation"), nullptr);
  // BookingStatusMaritme is registered in this spelling as a field class plus its element class.
  EXPECT_EQ(r.typeEntries("WSCargas", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
                          "BookingStatusMaritme")
                .size(),
            2u);
  // The generic envelope and paging names keep their suffixes verbatim. Each must be registered
  // under kSgt by at least one freight module.
  for (const char* generic : {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "PaginacaoOfint",
                              "RetornoOfCTe_S2VakUsz", "RetornoOfStatusMDFeCgwIm_SdB"}) {
    bool found = false;
    for (const std::string& m : freightModules()) found |= !r.typeEntries(m, kSgt, generic).empty();
    EXPECT_TRUE(found) << generic;
  }
  // Table1 is looked up under the namespace of the SiviraFullWebServiceSoap interface in
  // WSIntegracaoRavex, not under a data-contract namespace.
  const auto& table = r.fieldClass(
      "WSIntegracaoRavex", r.interfaceEntry("SiviraFullWebServiceSoap").Namespace, "Table1");
  EXPECT_NE(table.findField("NRCONTROLEPROGRAMACAO6"), nullptr);
  EXPECT_EQ(table.findField("NRCONTROLEPROGRAMACAO5"), nullptr);
}

}  // namespace
}  // namespace etq::test
