#pragma once

#include <set>
#include <string>
#include <vector>

namespace etq::cli {

class Arguments;

// What an option's value is, for the help and for completing it in a shell.
enum class ValueKind { None, File, Folder, Layout, Number, Text, ConnInfo, CodePage };

struct OptionSpec {
  const char* name;  // without the leading "--"
  ValueKind value;   // None: a flag
};

// One command of the command line: how it is written, what it does, the
// options it takes and the function that runs it.
struct CommandSpec {
  const char* name;
  std::vector<const char*> synopsis;  // the usage's lines, the first after the name
  const char* summary;
  std::vector<OptionSpec> options;
  ValueKind positional;  // None when the command takes no word of its own
  int (*run)(Arguments& args);

  std::set<std::string> flags() const;
};

const std::vector<CommandSpec>& commands();
const CommandSpec* findCommand(const std::string& name);

// "usage: etiquetas ..." with every command, and with one.
std::string programUsage();
std::string commandUsage(const CommandSpec& command);
// What --help and "help COMMAND" print: the usage and the summary.
std::string commandHelp(const CommandSpec& command);

}  // namespace etq::cli
