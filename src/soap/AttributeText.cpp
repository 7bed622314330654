#include "soap/AttributeText.h"

#include "soap/SoapError.h"

namespace etq::soap {

namespace {

[[noreturn]] void malformed(std::string_view text, std::string_view why) {
  throw SoapError("Malformed attribute text '" + std::string(text) + "': " + std::string(why));
}

bool isKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<AttributeItem> parseAttributeText(std::string_view text) {
  std::vector<AttributeItem> items;
  if (text.empty()) return items;
  if (text.front() != '[' || text.back() != ']') malformed(text, "not in square brackets");
  size_t i = 1;
  const size_t end = text.size() - 1;
  while (true) {
    const size_t keyStart = i;
    while (i < end && isKeyChar(text[i])) ++i;
    if (i == keyStart) malformed(text, "an item without a key");
    AttributeItem item{std::string(text.substr(keyStart, i - keyStart)), {}};
    if (i + 1 >= end || text[i] != '=' || text[i + 1] != '"') malformed(text, "expected =\"");
    i += 2;
    const size_t close = text.find('"', i);
    if (close == std::string_view::npos || close >= end) malformed(text, "an unterminated value");
    item.value = std::string(text.substr(i, close - i));
    items.push_back(std::move(item));
    i = close + 1;
    if (i == end) return items;
    if (text.substr(i, 2) != ", ")
      malformed(text, "items must be separated by a comma and a blank");
    i += 2;
  }
}

std::string formatAttributeText(const std::vector<AttributeItem>& items) {
  if (items.empty()) return {};
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].value.find('"') != std::string::npos)
      throw SoapError("An attribute value cannot hold a double quote: " + items[i].value);
    if (i) text += ", ";
    text += items[i].key + "=\"" + items[i].value + "\"";
  }
  return text + "]";
}

std::optional<std::string> attributeValue(std::string_view text, std::string_view key) {
  for (AttributeItem& item : parseAttributeText(text))
    if (item.key == key) return std::move(item.value);
  return std::nullopt;
}

void checkAttributeKeys(std::string_view text, const std::vector<std::string_view>& allowed,
                        std::string_view what) {
  size_t next = 0;
  for (const AttributeItem& item : parseAttributeText(text)) {
    while (next < allowed.size() && allowed[next] != item.key) ++next;
    if (next == allowed.size())
      throw SoapError(std::string(what) + ": unexpected key '" + item.key + "' in '" +
                      std::string(text) + "'");
    ++next;
  }
}

}  // namespace etq::soap
