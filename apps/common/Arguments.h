#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace etq::cli {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The largest code or number the programs take for a company or a
// document: 15 digits, which every engine keeps exactly.
inline constexpr long long kLargestCode = 999'999'999'999'999;

// The words after a command name: "--name value" (or "--name=value")
// options, the bare "--flag"s the command declares, and positional words.
// "--help" and "-h" ask for the usage wherever an option may stand. "-V"
// stands for "--version", a flag of the commands that declare it. Anything
// a command does not read is refused by finish().
class Arguments {
 public:
  Arguments(int argc, char** argv, int first, std::set<std::string> flags = {});

  std::optional<std::string> option(const std::string& name);
  // Every value of an option that may be given several times, in order.
  std::vector<std::string> all(const std::string& name);
  std::string required(const std::string& name);
  // A whole number from `min` to `max`; `note` tells what a value means
  // (e.g. "0: all companies") in the message of a value out of range.
  std::optional<long long> integer(const std::string& name, long long min, long long max,
                                   const std::string& note = {});
  // A decimal number from `min` to `max`.
  std::optional<double> decimal(const std::string& name, double min, double max);
  bool flag(const std::string& name);
  // The positional words; `count` of them are expected exactly.
  const std::vector<std::string>& positional(size_t count, const char* what);
  bool hasPositional() const { return !m_positional.empty(); }
  bool helpAsked() const { return m_help; }
  void finish() const;

 private:
  std::multimap<std::string, std::string> m_options;
  std::set<std::string> m_flags;
  std::set<std::string> m_used;
  std::vector<std::string> m_positional;
  bool m_positionalRead = false;
  bool m_help = false;
};

}  // namespace etq::cli
