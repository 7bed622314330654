#include <gtest/gtest.h>

#include "soap/AttributeText.h"
#include "soap/SoapError.h"

namespace etq::soap {
namespace {

struct ParseCase {
  const char* text;
  std::vector<AttributeItem> items;
};

class WellFormed : public testing::TestWithParam<ParseCase> {};

TEST_P(WellFormed, ParsesAndFormatsBack) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(parseAttributeText(c.text), c.items);
  EXPECT_EQ(formatAttributeText(c.items), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    AttributeText, WellFormed,
    testing::Values(ParseCase{"", {}},
                    ParseCase{"[ReturnName=\"BuscarCTesResult\"]",
                              {{"ReturnName", "BuscarCTesResult"}}},
                    ParseCase{"[Namespace=\"urn:a#b\", ArrayItemName=\"int\"]",
                              {{"Namespace", "urn:a#b"}, {"ArrayItemName", "int"}}},
                    ParseCase{"[ArrayItemName=\"\"]", {{"ArrayItemName", ""}}}));

class Malformed : public testing::TestWithParam<const char*> {};

TEST_P(Malformed, IsRefused) { EXPECT_THROW(parseAttributeText(GetParam()), SoapError); }

INSTANTIATE_TEST_SUITE_P(AttributeText, Malformed,
                         testing::Values("ReturnName=\"x\"",                       // no brackets
                                         "[ReturnName=x]",                         // no quotes
                                         "[ReturnName=\"x]",                       // unterminated
                                         "[=\"x\"]",                               // no key
                                         "[Namespace=\"a\",ArrayItemName=\"b\"]",  // no blank
                                         "[Namespace=\"a\", ]",   // empty second item
                                         "[Namespace=\"a\"] "));  // trailing text

TEST(AttributeText, FindsAValueByKey) {
  const char* text = "[Namespace=\"urn:x\", ArrayItemName=\"CTe\"]";
  EXPECT_EQ(attributeValue(text, "ArrayItemName"), "CTe");
  EXPECT_EQ(attributeValue(text, "ReturnName"), std::nullopt);
}

TEST(AttributeText, KeysMustComeFromTheAllowedOnesInOrder) {
  EXPECT_NO_THROW(checkAttributeKeys("[ArrayItemName=\"x\"]", {"Namespace", "ArrayItemName"}, "t"));
  EXPECT_THROW(checkAttributeKeys("[ArrayItemName=\"x\", Namespace=\"y\"]",
                                  {"Namespace", "ArrayItemName"}, "t"),
               SoapError);
  EXPECT_THROW(checkAttributeKeys("[Name=\"x\"]", {"ReturnName"}, "t"), SoapError);
}

TEST(AttributeText, AValueWithAQuoteCannotBeWritten) {
  EXPECT_THROW(formatAttributeText({{"ReturnName", "a\"b"}}), SoapError);
}

}  // namespace
}  // namespace etq::soap
