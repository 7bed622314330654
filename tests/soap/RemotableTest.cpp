#include <gtest/gtest.h>

#include <functional>

#include "soap/Remotable.h"
#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::soap {
namespace {

// Pedido(Numero: int plain, Cliente: string optional+nillable, Peso:
// decimal optional, Situacao: enum optional, Itens: array of Item optional,
// Entrega: dateTime nillable plain, Origem: Item optional), and its element
// class PedidoElement.
struct Model {
  TRemotableClass item{"Item", "M", nullptr};
  TArrayType items{"ArrayOfItem", "M", item};
  TEnumType situacao{"Situacao", "M", {"Nova", "Poupança"}};
  TRemotableClass pedido{"Pedido2", "M", nullptr};
  TRemotableClass pedidoElement{"Pedido", "M", &pedido};
  TRemotableClass other{"Outro", "M", nullptr};

  Model() {
    item.defineFields({{"Codigo", &simpleType(SimpleKind::Short), xoOptional}});
    pedido.defineFields({{"Numero", &simpleType(SimpleKind::Int), 0},
                         {"Cliente", &simpleType(SimpleKind::String), xoOptional | xoNillable},
                         {"Peso", &simpleType(SimpleKind::Decimal), xoOptional},
                         {"Situacao", &situacao, xoOptional},
                         {"Itens", &items, xoOptional | xoNillable},
                         {"Entrega", &simpleType(SimpleKind::DateTime), xoNillable},
                         {"Origem", &item, xoOptional}});
  }
};

TEST(Remotable, AnOptionalFieldIsStoredOnlyWhileItsFlagIsSet) {
  Model m;
  TRemotable p(m.pedido);
  EXPECT_TRUE(p.isStored("Numero"));  // plain: always written
  EXPECT_EQ(std::get<std::int64_t>(p.get("Numero")), 0);
  EXPECT_FALSE(p.isStored("Cliente"));
  EXPECT_FALSE(p.specified("Cliente"));
  p.set("Cliente", std::string("Frigorífico"));
  EXPECT_TRUE(p.specified("Cliente"));
  EXPECT_TRUE(p.isStored("Cliente"));
  p.unset("Cliente");
  EXPECT_FALSE(p.isStored("Cliente"));
  EXPECT_EQ(std::get<std::string>(p.get("Cliente")), "");
  // A plain field has no flag to ask about.
  EXPECT_THROW((void)p.specified("Numero"), SoapError);
}

TEST(Remotable, TheFlagIsNamedAfterTheStorageField) {
  const TFieldInfo f{"QuantidadeDiasEnvioDocumentacao", &simpleType(SimpleKind::Int), xoOptional};
  EXPECT_TRUE(f.hasSpecifiedFlag());
  EXPECT_EQ(f.storageName(), "FQuantidadeDiasEnvioDocumentacao");
  EXPECT_EQ(f.specifiedFlagName(), "FQuantidadeDiasEnvioDocumentacao_Specified");
}

TEST(Remotable, AnElementClassCarriesTheFieldsOfItsParentAndFitsItsFields) {
  Model m;
  TRemotable element(m.pedidoElement);
  EXPECT_EQ(element.classType().allFields().size(), 7u);
  element.set("Numero", std::int64_t{7});
  TRemotableClass box{"Box", "M", nullptr};
  box.defineFields({{"Pedido", &m.pedido, xoOptional}});
  TRemotable b(box);
  EXPECT_NO_THROW(b.set("Pedido", std::make_unique<TRemotable>(m.pedidoElement)));
}

struct Assignment {
  const char* field;
  std::function<TValue()> value;
  bool accepted;
};

class Assign : public testing::TestWithParam<Assignment> {};

TEST_P(Assign, ChecksTheValueAgainstTheFieldType) {
  Model m;
  TRemotable p(m.pedido);
  const Assignment& a = GetParam();
  if (a.accepted) {
    EXPECT_NO_THROW(p.set(a.field, a.value())) << a.field;
  } else {
    EXPECT_THROW(p.set(a.field, a.value()), SoapError) << a.field;
    const TFieldInfo* f = p.classType().findField(a.field);
    if (!f || !f->hasSpecifiedFlag()) return;
    EXPECT_FALSE(p.specified(a.field)) << "a refused value leaves the flag alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Remotable, Assign,
    testing::Values(
        Assignment{"Numero", [] { return TValue{std::int64_t{2147483647}}; }, true},
        Assignment{"Numero", [] { return TValue{std::int64_t{2147483648}}; }, false},
        Assignment{"Numero", [] { return TValue{std::string("1")}; }, false},
        Assignment{"Numero", [] { return TValue{}; }, false},  // not nillable
        Assignment{"Cliente", [] { return TValue{}; }, true},  // nil
        Assignment{"Peso", [] { return TValue{std::make_unique<TXSDecimal>("-12.50")}; }, true},
        Assignment{"Peso", [] { return TValue{1.5}; }, false},
        Assignment{"Situacao", [] { return TValue{std::string("Poupança")}; }, true},
        Assignment{"Situacao", [] { return TValue{std::string("Poupanca")}; }, false},
        Assignment{"Entrega",
                   [] { return TValue{std::make_unique<TXSDateTime>("2024-02-29T23:59:59Z")}; },
                   true},
        Assignment{"Entrega", [] { return TValue{}; }, true},
        Assignment{"Origem", [] { return TValue{std::unique_ptr<TRemotable>()}; }, false},
        Assignment{"Itens",
                   [] {
                     auto list = std::make_unique<TArray>();
                     list->items.emplace_back(std::string("not an Item"));
                     return TValue{std::move(list)};
                   },
                   false},
        Assignment{"Nada", [] { return TValue{}; }, false}));

TEST(Remotable, AnObjectOfAnotherClassIsRefused) {
  Model m;
  TRemotable p(m.pedido);
  EXPECT_THROW(p.set("Origem", std::make_unique<TRemotable>(m.other)), SoapError);
}

TEST(Remotable, DestroyingAnObjectDestroysWhatItOwns) {
  Model m;
  const long before = TRemotable::instances();
  {
    TRemotable p(m.pedido);
    auto origem = std::make_unique<TRemotable>(m.item);
    TRemotable* lent = origem.get();
    p.set("Origem", std::move(origem));
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>(p.get("Origem")).get(), lent);
    auto list = std::make_unique<TArray>();
    for (int i = 0; i < 3; ++i) list->items.emplace_back(std::make_unique<TRemotable>(m.item));
    p.set("Itens", std::move(list));
    p.set("Peso", std::make_unique<TXSDecimal>("1"));
    EXPECT_EQ(TRemotable::instances(), before + 5);
    // Assigning again releases what the field held.
    p.set("Origem", std::make_unique<TRemotable>(m.item));
    EXPECT_EQ(TRemotable::instances(), before + 5);
  }
  EXPECT_EQ(TRemotable::instances(), before);
}

struct TextCase {
  const char* text;
  bool valid;
};

class DecimalText : public testing::TestWithParam<TextCase> {};
TEST_P(DecimalText, IsCheckedWhenMade) {
  if (GetParam().valid) {
    EXPECT_EQ(TXSDecimal(GetParam().text).DecimalString(), GetParam().text);
  } else {
    EXPECT_THROW(TXSDecimal{GetParam().text}, SoapError);
  }
}
INSTANTIATE_TEST_SUITE_P(Remotable, DecimalText,
                         testing::Values(TextCase{"0", true}, TextCase{"-1234.567", true},
                                         TextCase{"+.5", true}, TextCase{"12.", true},
                                         TextCase{"", false}, TextCase{"1,5", false},
                                         TextCase{"1e3", false}, TextCase{".", false}));

class DateTimeText : public testing::TestWithParam<TextCase> {};
TEST_P(DateTimeText, IsCheckedWhenMade) {
  if (GetParam().valid) {
    EXPECT_EQ(TXSDateTime(GetParam().text).NativeToXS(), GetParam().text);
  } else {
    EXPECT_THROW(TXSDateTime{GetParam().text}, SoapError);
  }
}
INSTANTIATE_TEST_SUITE_P(Remotable, DateTimeText,
                         testing::Values(TextCase{"2024-01-31T08:00:00", true},
                                         TextCase{"2024-01-31T08:00:00.125Z", true},
                                         TextCase{"2024-01-31T08:00:00-03:00", true},
                                         TextCase{"2024-01-31", false},
                                         TextCase{"2024-13-01T00:00:00", false},
                                         TextCase{"2024-01-31T24:00:00", false},
                                         TextCase{"2024-01-31T08:00:00Z+01:00", false},
                                         TextCase{"2024-01-31 08:00:00", false}));

}  // namespace
}  // namespace etq::soap
