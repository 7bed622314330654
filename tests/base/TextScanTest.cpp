/*
 * Checks quotedEnd, which gives the offset just past a quoted string's closing quote, and the case
 * helpers that change only ASCII letters and leave bytes above 127 alone.
 */
#include <gtest/gtest.h>

#include "base/AsciiCase.h"
#include "base/QuotedText.h"

namespace etq {
namespace {

TEST(QuotedText, EndsAfterTheClosingQuote) {
  const struct {
    const char* text;
    QuoteEscapes escapes;
    size_t end;
  } cases[] = {
      {"'abc' x", QuoteEscapes::Doubled, 5},
      {"'it''s' x", QuoteEscapes::Doubled, 7},
      {"\"a\"\"b\" x", QuoteEscapes::Doubled, 6},
      {"'a\\' x", QuoteEscapes::Doubled, 4},
      {"'a\\'b' x", QuoteEscapes::DoubledOrBackslash, 6},
      {"'never closed", QuoteEscapes::Doubled, 13},
      {"'", QuoteEscapes::DoubledOrBackslash, 1},
  };
  // With Doubled a backslash escapes nothing, so "'a\' x" closes at offset 4; a quote never closed
  // ends at the text's length.
  for (const auto& c : cases) EXPECT_EQ(quotedEnd(c.text, 0, c.escapes), c.end) << c.text;
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(asciiUpper("velor_fis.empresa \xC3\xA7"), "VELOR_FIS.EMPRESA \xC3\xA7");
  EXPECT_TRUE(equalsNoCase("Data_Base", "DATA_BASE"));
  EXPECT_FALSE(equalsNoCase("Data_Base", "DATA_BASES"));
  EXPECT_FALSE(equalsNoCase("\xE9", "\xC9"));
  EXPECT_TRUE(startsWithNoCase("set role x identified by", 11, "IDENTIFIED"));
  EXPECT_FALSE(startsWithNoCase("identif", 0, "IDENTIFIED"));
  // A start past the text's end gives false, even for an empty prefix.
  EXPECT_FALSE(startsWithNoCase("abc", 4, ""));
}

}  // namespace
}  // namespace etq
