#include <gtest/gtest.h>

#include <string>

#include "base/TerminalText.h"

namespace etq {
namespace {

// Outside text reaches a terminal readable but inert: what could drive it
// is escaped, letters of any language stay.
TEST(TerminalText, EscapesWhatCouldDriveATerminalAndKeepsLetters) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"N\xC3\xA3o S\xC3\xA3o Jo\xC3\xA3o \xE2\x82\xAC",
       "N\xC3\xA3o S\xC3\xA3o Jo\xC3\xA3o \xE2\x82\xAC"},
      {"\x1B]0;pwned\x07\x1B[31mRED", "\\x1B]0;pwned\\x07\\x1B[31mRED"},
      {"line\r\nnext\tcolumn", "line\\x0D\nnext\tcolumn"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"del\x7F", "del\\x7F"},
      {"csi \xC2\x9B"
       "31m",
       "csi \\xC2\\x9B31m"},                     // C1 CSI written in UTF-8
      {"nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok"},      // U+00A0 is the first shown past C1
      {"stray \xE3 \xFF", "stray \\xE3 \\xFF"},  // bytes that are not UTF-8
      {"C:\\x1B", "C:\\\\x1B"},                  // a typed escape is not a real one
  };
  for (const auto& c : cases) EXPECT_EQ(terminalText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace etq
