#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace etq::soap {

// Attribute texts carry the names the registrations attach to results,
// parameters and properties: square brackets around items `Key="value"`,
// separated by a comma and a blank, as in
// `[Namespace="urn:x", ArrayItemName="int"]`. The empty text has no items.
struct AttributeItem {
  std::string key;
  std::string value;
  bool operator==(const AttributeItem&) const = default;
};

// Throws SoapError on a text that does not have that form.
std::vector<AttributeItem> parseAttributeText(std::string_view text);
std::string formatAttributeText(const std::vector<AttributeItem>& items);

// The value of `key` in a well-formed text, if present.
std::optional<std::string> attributeValue(std::string_view text, std::string_view key);

// Throws SoapError unless the text parses and its keys are, in order, a
// subsequence of `allowed`.
void checkAttributeKeys(std::string_view text, std::initializer_list<std::string_view> allowed,
                        std::string_view what);

}  // namespace etq::soap
