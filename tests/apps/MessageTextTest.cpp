// A failure's message as the programs print it: the statement it quotes
// cut short, and nothing in it able to drive a terminal.
#include <gtest/gtest.h>

#include <string>

#include "MessageText.h"

namespace etq::cli {
namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(MessageText, AQuotedStatementIsCutToItsBeginning) {
  const std::string insert = "INSERT INTO VELOR_PCP.LOTE_ENTRADA (" + repeated("C, ", 100) + ")";
  const std::string accented = "SELECT '" + repeated("é", 300) + "'";
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"database or disk is full\nStatement: SELECT 1",
       "database or disk is full\nStatement: SELECT 1"},
      {"full\nStatement: " + insert, "full\nStatement: " + insert.substr(0, 200) + " [... " +
                                         std::to_string(insert.size() - 200) + " more characters]"},
      // Cut by characters, never inside one.
      {"x\nStatement: " + accented,
       "x\nStatement: SELECT '" + repeated("é", 192) + " [... 109 more characters]"},
      // The engine's own cut of a longer one counts in what is left out.
      {"x\nStatement: " + insert + "\n[... 5000 more characters]",
       "x\nStatement: " + insert.substr(0, 200) + " [... " +
           std::to_string(insert.size() - 200 + 5000) + " more characters]"},
      {"no statement here", "no statement here"},
  };
  for (const auto& c : cases) EXPECT_EQ(shownMessage(c.message), c.shown) << c.message;
}

TEST(MessageText, OutsideTextIsEscapedInTheMessageAndItsStatement) {
  EXPECT_EQ(shownMessage("'\x1B]0;pwned\x07' is not a valid date and time\nStatement: SELECT "
                         "'N\xC3\xA3o\x1B[31m'"),
            "'\\x1B]0;pwned\\x07' is not a valid date and time\nStatement: SELECT "
            "'N\xC3\xA3o\\x1B[31m'");
}

}  // namespace
}  // namespace etq::cli
