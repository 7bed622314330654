/*
 * Checks trim against four blank sets, each removing only its own bytes from both ends, and that
 * the result is a view into the caller's string, not a new string.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Trim.h"

namespace etq {
namespace {

// Each set against the same edges: a reader that moved to the shared trim
// must keep exactly the bytes it kept before.
TEST(Trim, EachBlankSetRemovesItsBytesAndNoOther) {
  using B = Blanks;
  // Built with explicit lengths so the NUL byte is kept inside the string instead of ending it.
  const std::string controls = std::string("\x01", 1) + std::string(1, '\0') + "\x1F";
  const struct {
    std::string text;
    Blanks blanks;
    std::string kept;
  } cases[] = {
      {"  a b  ", B::Spaces, "a b"},
      {"\ta\t", B::Spaces, "\ta\t"},
      {" \r\na\r\n ", B::Spaces, "\r\na\r\n"},
      {" \t\ra\r\t ", B::SpacesTabsReturns, "a"},
      {"\na\n", B::SpacesTabsReturns, "\na\n"},
      {" \t\r\na\n\r\t ", B::Whitespace, "a"},
      {"\va\f", B::Whitespace, "\va\f"},
      {controls + " a\v\f" + controls, B::ControlsAndSpaces, "a"},
      {"\x7F"
       "a\xC2\xA0",
       B::ControlsAndSpaces,
       "\x7F"
       "a\xC2\xA0"},
      {"", B::Spaces, ""},
      {"   ", B::Spaces, ""},
      {" \t \r\n", B::Whitespace, ""},
      {"\x01 \x02", B::ControlsAndSpaces, ""},
  };
  // Spaces keeps tabs and CR/LF, SpacesTabsReturns keeps newlines, Whitespace keeps \v and \f, and
  // ControlsAndSpaces keeps DEL and the UTF-8 no-break space.
  for (const auto& c : cases)
    EXPECT_EQ(trim(c.text, c.blanks), c.kept)
        << "set " << static_cast<int>(c.blanks) << ", text of " << c.text.size() << " bytes";
}

TEST(Trim, GivesAViewIntoItsText) {
  const std::string text = "  box 12  ";
  const std::string_view kept = trim(text, Blanks::Spaces);
  // The view starts two bytes into text and spans "box 12", so text must outlive it.
  EXPECT_EQ(kept.data(), text.data() + 2);
  EXPECT_EQ(kept.size(), 6u);
}

}  // namespace
}  // namespace etq
