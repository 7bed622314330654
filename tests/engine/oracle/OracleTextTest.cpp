#include <gtest/gtest.h>

#include <string>

#include "OracleTestUtil.h"
#include "engine/oracle/OracleText.h"

namespace etq::oracle {
namespace {

TEST(OracleTextTest, LengthsCountCharactersNotBytes) {
  EXPECT_EQ(charLength("Frigorífico"), 11u);
  EXPECT_EQ(charLength("AÇÃO"), 4u);
  EXPECT_EQ(charLength(""), 0u);
}

// A byte that is not UTF-8 is a character of its own, so a padded field
// that a code page turns into one byte a character keeps its width.
TEST(OracleTextTest, StrayBytesCountAndCutAsCharacters) {
  EXPECT_EQ(charLength("AB\x80"), 3u);
  EXPECT_EQ(rpad(Text("AB\x80"), 4), Text("AB\x80 "));
  EXPECT_EQ(lpad(Text("\xC3"
                      "AB"),
                 2),
            Text("\xC3"
                 "A"));
  EXPECT_EQ(substr(Text("x\xE3\x80y"), 3, 1), Text("\x80"));
}

TEST(OracleTextTest, EmptyTextIsNull) {
  EXPECT_EQ(nonEmpty(""), kNull);
  EXPECT_EQ(nonEmpty(" "), Text(" "));
}

TEST(OracleTextTest, Substr) {
  const struct {
    Text s;
    long start;
    long length;  // 0 = no length argument
    Text expected;
  } cases[] = {
      {"ABCDEF", 2, 3, "BCD"},         {"ABCDEF", 0, 2, "AB"},  {"ABCDEF", 1, 0, "ABCDEF"},
      {"ABCDEF", 4, 0, "DEF"},         {"ABCDEF", -2, 0, "EF"}, {"ABCDEF", -3, 2, "DE"},
      {"ABCDEF", 5, 10, "EF"},         {"ABCDEF", 7, 0, kNull}, {"ABCDEF", -7, 0, kNull},
      {"ABCDEF", 2, -1, kNull},        {kNull, 1, 2, kNull},    {"Frigorífico", 7, 3, "ífi"},
      {"Frigorífico", -5, 0, "ífico"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.value_or("NULL") + " " + std::to_string(c.start) + " " +
                 std::to_string(c.length));
    EXPECT_EQ(c.length == 0 ? substr(c.s, c.start) : substr(c.s, c.start, c.length), c.expected);
  }
  // An explicit length below 1 is NULL, not "to the end".
  EXPECT_EQ(substr(Text("ABC"), 1, 0), kNull);
}

TEST(OracleTextTest, PadsAndCutsToTheWidth) {
  const struct {
    bool left;
    Text s;
    long n;
    const char* pad;
    Text expected;
  } cases[] = {
      {true, "53500", 6, "0", "053500"},
      {true, "1000000", 6, "0", "100000"},  // cut to the first n characters
      {true, "7", 3, " ", "  7"},
      {true, "abc", 8, "xy", "xyxyxabc"},
      {true, "x", 0, "0", kNull},
      {true, kNull, 5, "0", kNull},
      {true, "", 5, "0", kNull},
      {true, "x", 5, "", kNull},
      {true, "Frigorífico", 13, "*", "**Frigorífico"},
      {false, "*", 9, " ", "*        "},
      {false, "abc", 8, "xy", "abcxyxyx"},
      {false, "Frigorífico", 4, " ", "Frig"},
      {false, "Frigorífico", 7, " ", "Frigorí"},
      {false, "Frigorífico", 12, " ", "Frigorífico "},
      {false, "ab", -1, " ", kNull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.left ? "LPAD " : "RPAD ") + c.s.value_or("NULL") + " " + std::to_string(c.n));
    EXPECT_EQ(c.left ? lpad(c.s, c.n, c.pad) : rpad(c.s, c.n, c.pad), c.expected);
  }
  EXPECT_EQ(rpad(Text("ab"), 4), Text("ab  "));
  EXPECT_EQ(rpad(Text(std::string(70, 'n')), 60, " ")->size(), 60u);
}

TEST(OracleTextTest, TrimRemovesBlanksOnlyAndAllBlankIsNull) {
  EXPECT_EQ(trim(Text("  a b  ")), Text("a b"));
  EXPECT_EQ(trim(Text("\ta\t")), Text("\ta\t"));
  EXPECT_EQ(trim(Text("    ")), kNull);
  EXPECT_EQ(trim(kNull), kNull);
}

TEST(OracleTextTest, Replace) {
  EXPECT_EQ(replace(Text("1.234,5"), ".", ""), Text("1234,5"));
  EXPECT_EQ(replace(Text("aaa"), "a", "bb"), Text("bbbbbb"));
  EXPECT_EQ(replace(Text("aaaa"), "aa", "a"), Text("aa"));
  EXPECT_EQ(replace(Text("abc"), "", "x"), Text("abc"));
  EXPECT_EQ(replace(Text("ção"), "ç", "c"), Text("cão"));
  EXPECT_EQ(replace(Text("..."), ".", ""), kNull);
  EXPECT_EQ(replace(kNull, "a", "b"), kNull);
}

TEST(OracleTextTest, Translate) {
  EXPECT_EQ(translate(Text("1.234,50"), "0123456789,", "0123456789"), Text("1.23450"));
  EXPECT_EQ(translate(Text("abcabc"), "abc", "xy"), Text("xyxy"));
  EXPECT_EQ(translate(Text("ÁÉ-x"), "ÁÉ", "AE"), Text("AE-x"));
  EXPECT_EQ(translate(Text("aa"), "aa", "xy"), Text("xx"));  // the first mapping wins
  EXPECT_EQ(translate(Text(",,,"), "0,", "0"), kNull);
  // '' is NULL on Oracle, so an empty from or to makes the result NULL.
  EXPECT_EQ(translate(Text("abc"), "a", ""), kNull);
  EXPECT_EQ(translate(Text("abc"), "", "a"), kNull);
  EXPECT_EQ(translate(kNull, "a", "b"), kNull);
}

}  // namespace
}  // namespace etq::oracle
