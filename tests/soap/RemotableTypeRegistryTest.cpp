#include <gtest/gtest.h>

#include <functional>

#include "soap/RemotableTypeRegistry.h"
#include "soap/SoapError.h"

namespace etq::soap {
namespace {

constexpr const char* kUri = "urn:types";

// Two contract modules that both declare the XML type `Carga` (a field
// class and its element class each), plus an array and an enumeration.
struct Fixture {
  TRemotableClass cargaA2{"Carga2", "A", nullptr};
  TRemotableClass cargaA{"Carga", "A", &cargaA2};
  TRemotableClass cargaB2{"Carga2", "B", nullptr};
  TRemotableClass cargaB{"Carga", "B", &cargaB2};
  TArrayType arrayOfCarga{"ArrayOfCarga", "A", cargaA2};
  TEnumType situacao{"Situacao", "A", {"Nova", "Encerrada"}};
  TRemotableTypeRegistry registry;

  Fixture() {
    cargaA2.defineFields(
        {{"Itens", &arrayOfCarga, 5}, {"Numero", &simpleType(SimpleKind::Int), 1}});
  }

  void registerAll() {
    registry.RegisterXSClass(cargaA2, kUri, "Carga2", "Carga");
    registry.RegisterExternalPropName(cargaA2, "Itens", "[ArrayItemName=\"Carga\"]");
    registry.RegisterXSClass(cargaA, kUri, "Carga");
    registry.RegisterXSClass(cargaB2, kUri, "Carga2", "Carga");
    registry.RegisterXSClass(cargaB, kUri, "Carga");
    registry.RegisterXSInfo(arrayOfCarga, kUri, "ArrayOfCarga");
    registry.RegisterXSInfo(situacao, kUri, "Situacao");
  }
};

TEST(RemotableTypeRegistry, AcceptsOneXMLTypeFromSeveralModulesAndTheirElementClasses) {
  Fixture f;
  f.registerAll();
  const auto found = f.registry.findXML(kUri, "Carga");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0]->Info, &f.cargaA2);  // the field class first
  EXPECT_EQ(found[1]->Info, &f.cargaA);
  EXPECT_EQ(found[2]->Info, &f.cargaB2);
  EXPECT_EQ(found[0]->Name, "Carga2");
  EXPECT_EQ(found[0]->ExtName, "Carga");
  EXPECT_EQ(found[1]->ExtName, "");
  EXPECT_EQ(f.registry.find(f.cargaB)->Info->unitName(), "B");
}

TEST(RemotableTypeRegistry, ExternalPropertyNamesAreFoundThroughTheElementClass) {
  Fixture f;
  f.registerAll();
  EXPECT_EQ(f.registry.externalPropName(f.cargaA2, "Itens"), "[ArrayItemName=\"Carga\"]");
  EXPECT_EQ(f.registry.externalPropName(f.cargaA, "Itens"), "[ArrayItemName=\"Carga\"]");
  EXPECT_EQ(f.registry.externalPropName(f.cargaA, "Numero"), "");
  EXPECT_EQ(f.registry.externalPropName(f.cargaB, "Itens"), "");
}

TEST(RemotableTypeRegistry, GivesTheXMLNameOfBuiltInAndRegisteredTypes) {
  Fixture f;
  f.registerAll();
  EXPECT_EQ(f.registry.xmlTypeName(simpleType(SimpleKind::DateTime)).name, "dateTime");
  EXPECT_EQ(f.registry.xmlTypeName(simpleType(SimpleKind::DateTime)).URI,
            "http://www.w3.org/2001/XMLSchema");
  EXPECT_EQ(f.registry.xmlTypeName(f.cargaA2).name, "Carga");
  EXPECT_EQ(f.registry.xmlTypeName(f.situacao).URI, kUri);
  TEnumType unregistered{"Outra", "A", {}};
  EXPECT_THROW(f.registry.xmlTypeName(unregistered), SoapError);
}

struct Refusal {
  const char* what;
  std::function<void(Fixture&)> call;
};

class RefusedType : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedType, Throws) {
  Fixture f;
  EXPECT_THROW(GetParam().call(f), SoapError) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    RemotableTypeRegistry, RefusedType,
    testing::Values(
        Refusal{"the same descriptor twice",
                [](Fixture& f) {
                  f.registry.RegisterXSClass(f.cargaA, kUri, "Carga");
                  f.registry.RegisterXSClass(f.cargaA, kUri, "Carga");
                }},
        Refusal{"a name other than the type's",
                [](Fixture& f) { f.registry.RegisterXSClass(f.cargaA, kUri, "Cargo"); }},
        Refusal{"an external name equal to the name",
                [](Fixture& f) { f.registry.RegisterXSClass(f.cargaA, kUri, "Carga", "Carga"); }},
        Refusal{"no namespace",
                [](Fixture& f) { f.registry.RegisterXSClass(f.cargaA, "", "Carga"); }},
        Refusal{"a class through RegisterXSInfo",
                [](Fixture& f) { f.registry.RegisterXSInfo(f.cargaA, kUri, "Carga"); }},
        Refusal{"a property name for an unregistered class",
                [](Fixture& f) {
                  f.registry.RegisterExternalPropName(f.cargaA2, "Itens", "[ArrayItemName=\"x\"]");
                }},
        Refusal{"a property the class does not have",
                [](Fixture& f) {
                  f.registry.RegisterXSClass(f.cargaA2, kUri, "Carga2", "Carga");
                  f.registry.RegisterExternalPropName(f.cargaA2, "Peso", "[ArrayItemName=\"x\"]");
                }},
        Refusal{"a property name that is not an item name",
                [](Fixture& f) {
                  f.registry.RegisterXSClass(f.cargaA2, kUri, "Carga2", "Carga");
                  f.registry.RegisterExternalPropName(f.cargaA2, "Itens", "[Namespace=\"x\"]");
                }},
        Refusal{"anything once closed", [](Fixture& f) {
                  f.registry.close();
                  f.registry.RegisterXSInfo(f.situacao, kUri, "Situacao");
                }}));

}  // namespace
}  // namespace etq::soap
