#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"

namespace etq {
namespace {

// Well-formed sequences are one character each; every other byte is one
// character by itself, whatever follows it.
TEST(Utf8, StrayBytesAreOneCharacterEach) {
  const struct {
    const char* text;
    size_t characters;
  } cases[] = {
      {"", 0},
      {"plain", 5},
      {"S\xC3\xA3o", 3},        // ã
      {"\xE2\x82\xAC", 1},      // €
      {"\xF0\x9F\x98\x80", 1},  // U+1F600
      {"A\x80", 2},             // lone continuation byte
      {"\xC3"
       "A",
       2},  // lead byte without its continuation
      {"\xE3\x80"
       "A",
       3},                      // cut three-byte sequence
      {"\xC0\x80", 2},          // overlong NUL
      {"\xE0\x80\x80", 3},      // overlong three-byte form
      {"\xED\xA0\x80", 3},      // surrogate
      {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
      {"\xFF\xFE", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8Length(c.text), c.characters) << c.text;
}

TEST(Utf8, ReadsCodePointsAndMarksStrayBytes) {
  const std::string s = "a\xC3\xA7\x80\xE2\x82\xAC";
  const Utf8Char a = readUtf8(s, 0), c = readUtf8(s, 1), stray = readUtf8(s, 3),
                 euro = readUtf8(s, 4);
  EXPECT_TRUE(a.valid && a.code == U'a' && a.length == 1);
  EXPECT_TRUE(c.valid && c.code == U'ç' && c.length == 2);
  EXPECT_TRUE(!stray.valid && stray.code == 0x80 && stray.length == 1);
  EXPECT_TRUE(euro.valid && euro.code == U'€' && euro.length == 3);
}

TEST(Utf8, LeadingBytesCutAtCharacterBoundaries) {
  EXPECT_EQ(utf8LeadingBytes("S\xC3\xA3o Jo", 2), 3u);
  EXPECT_EQ(utf8LeadingBytes("abc", 5), 3u);
  EXPECT_EQ(utf8LeadingBytes("A\x80"
                             "B",
                             2),
            2u);
  EXPECT_EQ(utf8LeadingBytes("\xE2\x82\xAC\xE2\x82\xAC", 1), 3u);
}

TEST(Utf8, EncodingRoundTripsEveryLength) {
  for (char32_t code : {U'\0', U'A', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    std::string s;
    appendUtf8(s, code);
    const Utf8Char read = readUtf8(s, 0);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.code, code);
    EXPECT_EQ(read.length, s.size());
  }
}

}  // namespace
}  // namespace etq
