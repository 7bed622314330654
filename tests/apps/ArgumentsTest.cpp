/*
 * Tests the command-line Arguments parser through helpers that build an argv from words and return
 * either what was read or the usage error's message, so each case is one line of expected text.
 * The first group checks whole and decimal numbers against their ranges, with the messages for
 * values out of range and for values that do not read as numbers. The second checks the forms an
 * option, a flag and a request for help may take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Arguments.h"

namespace etq::cli {
namespace {

// Parses "--name value" and returns the message of the usage error, or
// "ok <value>".
template <typename Read>
std::string parse(const std::string& value, Read read) {
  // The words stay in this vector while argv points into them; data() gives the mutable char* that
  // argv needs.
  std::vector<std::string> words{"program", "--n", value};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  Arguments args(static_cast<int>(argv.size()), argv.data(), 1);
  try {
    return "ok " + read(args);
  } catch (const UsageError& e) {
    return e.what();
  }
}

std::string wholeNumber(const std::string& value) {
  // The hint "0: all" shows in each message as "(0: all)" after the range.
  return parse(value,
               [](Arguments& a) { return std::to_string(*a.integer("n", 0, 999, "0: all")); });
}

std::string decimalNumber(const std::string& value) {
  return parse(value, [](Arguments& a) {
    char text[32];
    // %g prints 0.2 as "0.2" and 86400 as "86400", so the expected texts carry no trailing zeros.
    std::snprintf(text, sizeof text, "%g", *a.decimal("n", 0, 86400));
    return std::string(text);
  });
}

TEST(Arguments, WholeNumbersSayWhatTheyTake) {
  const std::string range = "a whole number from 0 to 999 (0: all)";
  const struct {
    const char* value;
    std::string result;
  } cases[] = {
      {"0", "ok 0"},
      {"999", "ok 999"},
      {"-1", "--n -1 is out of range: give " + range},
      {"1000", "--n 1000 is out of range: give " + range},
      {"12345678901234567890", "--n 12345678901234567890 is out of range: give " + range},
      {"-12345678901234567890", "--n -12345678901234567890 is out of range: give " + range},
      {"abc", "--n needs " + range + ", not \"abc\""},
      {"", "--n needs " + range + ", not \"\""},
      {"1.5", "--n needs " + range + ", not \"1.5\""},
      {"+5", "--n needs " + range + ", not \"+5\""},
      {" 5", "--n needs " + range + ", not \" 5\""},
      {"5x", "--n needs " + range + ", not \"5x\""},
  };
  // Digits past 64 bits count as out of range, not malformed, while a sign, a leading space, a dot
  // or a trailing letter is malformed.
  for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.value), c.result) << c.value;
}

TEST(Arguments, DecimalNumbersSayWhatTheyTake) {
  const std::string range = "a number from 0 to 86400";
  const struct {
    const char* value;
    std::string result;
  } cases[] = {
      {"0", "ok 0"},
      {"0.2", "ok 0.2"},
      {"86400", "ok 86400"},
      {"-1", "--n -1 is out of range: give " + range},
      {"3000000", "--n 3000000 is out of range: give " + range},
      {"1e300", "--n 1e300 is out of range: give " + range},
      {"1e999", "--n 1e999 is out of range: give " + range},
      {"12345678901234567890", "--n 12345678901234567890 is out of range: give " + range},
      {"nan", "--n nan is out of range: give " + range},
      {"inf", "--n inf is out of range: give " + range},
      {"abc", "--n needs " + range + ", not \"abc\""},
      {"3s", "--n needs " + range + ", not \"3s\""},
      {"", "--n needs " + range + ", not \"\""},
  };
  // nan and inf, and 1e999, which overflows a double, all come out as out of range rather than
  // unreadable.
  for (const auto& c : cases) EXPECT_EQ(decimalNumber(c.value), c.result) << c.value;
}

}  // namespace
}  // namespace etq::cli

namespace etq::cli {
namespace {

// What the words give: an option's value, a flag, the help asked, or the
// usage error.
std::string read(std::vector<std::string> words) {
  words.insert(words.begin(), "program");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  try {
    // quiet and version are the declared flags, so "--quiet=yes" is refused, and "-V" reads as
    // version.
    Arguments args(static_cast<int>(argv.size()), argv.data(), 1, {"quiet", "version"});
    // Help goes first, with no separator, so "--output=x --help" reads "helpoutput=x".
    std::string seen = args.helpAsked() ? "help" : "";
    if (auto v = args.option("output")) seen += "output=" + *v;
    if (args.flag("quiet")) seen += " quiet";
    if (args.flag("version")) seen += " version";
    args.finish();
    return seen;
  } catch (const UsageError& e) {
    return e.what();
  }
}

TEST(ArgumentForms, OptionsTakeTheirValueEitherWay) {
  const struct {
    std::vector<std::string> words;
    const char* seen;
  } cases[] = {
      {{"--output", "a.txt"}, "output=a.txt"},
      {{"--output=a.txt"}, "output=a.txt"},
      {{"--output=a=b.txt"}, "output=a=b.txt"},  // only the first '=' splits
      {{"--output="}, "output="},
      {{"--output", "-h"}, "output=-h"},  // a value, not a request for help
      {{"--output", "--help"}, "output=--help"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--output"}, "--output needs a value"},
      {{"-h"}, "help"},
      {{"--output=x", "--help"}, "helpoutput=x"},
      {{"-V"}, " version"},
      {{"--quiet", "--version"}, " quiet version"},
  };
  // The word after --output is taken as its value even when it looks like -h or --help.
  for (const auto& c : cases) EXPECT_EQ(read(c.words), c.seen) << c.words.front();
}

}  // namespace
}  // namespace etq::cli
