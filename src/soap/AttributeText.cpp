/*
 * Reads and writes attribute text of the form [Key="value", Key="value"]. One scanner,
 * forEachItem, does all the reading; it checks the layout and hands each key and value to a
 * callback as views into the text. The parser, the lookup and the key checker are all built on
 * that scanner. The formatter writes the same layout and refuses values that the scanner could not
 * read back.
 */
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

// Calls each(key, value) for the items in order, without copying them.
template <typename Each>
void forEachItem(std::string_view text, Each each) {
  if (text.empty()) return;
  if (text.front() != '[' || text.back() != ']') malformed(text, "not in square brackets");
  // The scan runs between the brackets: end is the index of "]". Note that "[]" fails with "an
  // item without a key".
  size_t i = 1;
  const size_t end = text.size() - 1;
  while (true) {
    const size_t keyStart = i;
    while (i < end && isKeyChar(text[i])) ++i;
    if (i == keyStart) malformed(text, "an item without a key");
    const std::string_view key = text.substr(keyStart, i - keyStart);
    // The check needs room for both '=' and the opening quote before the closing bracket.
    if (i + 1 >= end || text[i] != '=' || text[i + 1] != '"') malformed(text, "expected =\"");
    i += 2;
    // A value ends at the next quote, so a value can never contain one.
    const size_t close = text.find('"', i);
    if (close == std::string_view::npos || close >= end) malformed(text, "an unterminated value");
    each(key, text.substr(i, close - i));
    i = close + 1;
    if (i == end) return;
    if (text.substr(i, 2) != ", ")
      malformed(text, "items must be separated by a comma and a blank");
    i += 2;
  }
}

}  // namespace

std::vector<AttributeItem> parseAttributeText(std::string_view text) {
  std::vector<AttributeItem> items;
  forEachItem(text, [&](std::string_view key, std::string_view value) {
    items.push_back({std::string(key), std::string(value)});
  });
  return items;
}

std::string formatAttributeText(const std::vector<AttributeItem>& items) {
  if (items.empty()) return {};
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    // A value containing a quote is refused because it would cut the value short when the text is
    // parsed again.
    if (items[i].value.find('"') != std::string::npos)
      throw SoapError("An attribute value cannot hold a double quote: " + items[i].value);
    if (i) text += ", ";
    text += items[i].key + "=\"" + items[i].value + "\"";
  }
  return text + "]";
}

std::optional<std::string> attributeValue(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  forEachItem(text, [&](std::string_view k, std::string_view value) {
    // The first occurrence wins. The whole text is still scanned, so a malformed tail throws even
    // after a match.
    if (k == key && !found) found = std::string(value);
  });
  return found;
}

void checkAttributeKeys(std::string_view text, std::initializer_list<std::string_view> allowed,
                        std::string_view what) {
  // next only moves forward, so keys must follow the order of allowed and each allowed key can be
  // used once. With {"Namespace", "ArrayItemName"}, for example, [ArrayItemName="a",
  // Namespace="b"] is refused.
  auto next = allowed.begin();
  forEachItem(text, [&](std::string_view key, std::string_view) {
    while (next != allowed.end() && *next != key) ++next;
    if (next == allowed.end())
      throw SoapError(std::string(what) + ": unexpected key '" + std::string(key) + "' in '" +
                      std::string(text) + "'");
    ++next;
  });
}

}  // namespace etq::soap
