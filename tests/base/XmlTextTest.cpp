// Any bytes made into text that an XML 1.0 document may hold.
#include <gtest/gtest.h>

#include <string>

#include "base/XmlText.h"

namespace etq {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(XmlLegalText, ReplacesWhatXmlCannotHoldAndKeepsTheRest) {
  const std::string r = kReplacement;
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"Açúcar <cristal> & \"sal\"", "Açúcar <cristal> & \"sal\""},
      {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
      {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},  // astral
      {"\xEE\x80\x80\xEF\xBF\xBD", "\xEE\x80\x80\xEF\xBF\xBD"},                    // U+E000, U+FFFD
      {"A\xFF\xFE"
       "B",
       "A" + r + r + "B"},
      {"\x80", r},                                               // lone continuation byte
      {"\xC3", r},                                               // cut two-byte sequence
      {"\xE2\x82", r + r},                                       // cut three-byte sequence
      {"\xC0\x80", r + r},                                       // overlong NUL
      {"\xE0\x80\xAF", r + r + r},                               // overlong '/'
      {"\xED\xA0\x80", r + r + r},                               // surrogate U+D800
      {"\xF4\x90\x80\x80", r + r + r + r},                       // past U+10FFFF
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x" + r + "y" + r + "z"},  // U+FFFE, U+FFFF
      {"a\x01\x08\x0B\x0C\x0E\x1F"
       "b",
       "a" + r + r + r + r + r + r + "b"},
      {"before\0after"s, "before" + r + "after"},        // NUL cuts nothing
      {"\x7F\xC2\x80\xC2\x9F", "\x7F\xC2\x80\xC2\x9F"},  // DEL and C1: allowed
  };
  for (const auto& c : cases) EXPECT_EQ(xmlLegalText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace etq
