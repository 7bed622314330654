#include <gtest/gtest.h>

#include <functional>

#include "soap/InvokableRegistry.h"
#include "soap/SoapError.h"

namespace etq::soap {
namespace {

// IQuote.Find(symbol: string, limit: int) -> int, Quote(symbol: string) ->
// string, Ping(); Find gets its entries.
struct Fixture {
  TInterfaceType quote{
      "IQuote",
      "WSQuote",
      {{"Find",
        {{"symbol", &simpleType(SimpleKind::String)}, {"limit", &simpleType(SimpleKind::Int)}},
        &simpleType(SimpleKind::Int)},
       {"Quote", {{"symbol", &simpleType(SimpleKind::String)}}, &simpleType(SimpleKind::String)},
       {"Ping", {}, nullptr}}};
  TInterfaceType other{"IOther", "WSOther", {}};
  TInvokableClassRegistry registry;

  void registerQuote() {
    registry.RegisterInterface(quote, "urn:quote", "utf-8", "", "");
    registry.RegisterDefaultSOAPAction(quote, "urn:quote/IQuote/%operationName%");
    registry.RegisterInvokeOptions(quote, TIntfInvokeOption::ioDocument);
    registry.RegisterMethodInfo(quote, "Find", "", "[ReturnName=\"FindResult\"]", 5);
    registry.RegisterParamInfo(quote, "Find", "symbol", "", "", 4);
    registry.RegisterParamInfo(quote, "Find", "FindResult", "", "[Namespace=\"urn:types\"]", 4);
  }
};

TEST(InvokableRegistry, AnswersWhatAnInterfaceRegistered) {
  Fixture f;
  f.registerQuote();
  f.registry.RegisterInterface(f.other, "urn:other", "utf-8", "", "");
  const TInterfaceEntry* e = f.registry.find(f.quote);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Namespace, "urn:quote");
  EXPECT_EQ(e->WSDLEncoding, "utf-8");
  EXPECT_TRUE(e->documentStyle());
  EXPECT_EQ(e->soapAction("Find"), "urn:quote/IQuote/Find");
  ASSERT_EQ(e->methods.size(), 1u);
  const TMethodEntry& find = e->methods[0];
  EXPECT_EQ(find.resultName(), "FindResult");
  EXPECT_EQ(find.XMLOptions, 5u);
  ASSERT_EQ(find.params.size(), 2u);
  EXPECT_EQ(find.params[0].InternalParamName, "symbol");
  EXPECT_EQ(find.params[1].Namespace, "[Namespace=\"urn:types\"]");
  EXPECT_EQ(f.registry.findByName("IOther"), f.registry.find(f.other));
  // Nothing registered beyond the interface: RPC-style, no action.
  const TInterfaceEntry* o = f.registry.find(f.other);
  EXPECT_FALSE(o->InvokeOption.has_value());
  EXPECT_FALSE(o->documentStyle());
  EXPECT_EQ(o->soapAction("X"), "");
}

TEST(InvokableRegistry, AResultWithoutReturnNameIsTheMethodNamePlusResult) {
  TMethodEntry m{"Find", "", "", 0, {}};
  EXPECT_EQ(m.resultName(), "FindResult");
  EXPECT_EQ(m.wireName(), "Find");
  m.ExternalName = "find";
  EXPECT_EQ(m.wireName(), "find");
}

struct Refusal {
  const char* what;
  std::function<void(Fixture&)> call;
};

class RefusedInvokable : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedInvokable, Throws) {
  Fixture f;
  f.registerQuote();
  EXPECT_THROW(GetParam().call(f), SoapError) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    InvokableRegistry, RefusedInvokable,
    testing::Values(
        Refusal{"the interface twice",
                [](Fixture& f) { f.registry.RegisterInterface(f.quote, "urn:q", "", "", ""); }},
        Refusal{"an action for an unregistered interface",
                [](Fixture& f) { f.registry.RegisterDefaultSOAPAction(f.other, "x"); }},
        Refusal{"a second action",
                [](Fixture& f) { f.registry.RegisterDefaultSOAPAction(f.quote, "x"); }},
        Refusal{"a method the interface does not declare",
                [](Fixture& f) { f.registry.RegisterMethodInfo(f.quote, "Lose", "", "", 0); }},
        Refusal{"a method entry twice",
                [](Fixture& f) { f.registry.RegisterMethodInfo(f.quote, "Find", "", "", 0); }},
        Refusal{"a malformed return name",
                [](Fixture& f) {
                  f.registry.RegisterMethodInfo(f.quote, "Ping", "", "ReturnName=x", 0);
                }},
        Refusal{"unknown option bits",
                [](Fixture& f) { f.registry.RegisterMethodInfo(f.quote, "Ping", "", "", 16); }},
        Refusal{"a parameter before its method entry",
                [](Fixture& f) {
                  f.registry.RegisterParamInfo(f.quote, "Quote", "symbol", "", "", 4);
                }},
        Refusal{
            "a parameter the method does not declare",
            [](Fixture& f) { f.registry.RegisterParamInfo(f.quote, "Find", "lim", "", "", 0); }},
        Refusal{
            "a parameter twice",
            [](Fixture& f) { f.registry.RegisterParamInfo(f.quote, "Find", "symbol", "", "", 4); }},
        Refusal{"a return name attribute as a namespace",
                [](Fixture& f) {
                  f.registry.RegisterParamInfo(f.quote, "Find", "limit", "", "[ReturnName=\"x\"]",
                                               0);
                }},
        Refusal{"anything once closed", [](Fixture& f) {
                  f.registry.close();
                  f.registry.RegisterInterface(f.other, "urn:o", "", "", "");
                }}));

}  // namespace
}  // namespace etq::soap
