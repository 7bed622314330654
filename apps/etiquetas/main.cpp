/*
 * Entry point. It sends the first argument to --help, --version, help, or a command from the
 * table. Usage errors and unknown commands end with status 2, other exceptions with 1, and a
 * command's own status passes through. Standard descriptors are opened before anything runs, and
 * the final status comes from output.finish.
 */
#include <iostream>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "MessageText.h"
#include "StandardDescriptors.h"
#include "StandardOutput.h"
#include "Version.h"
#include "base/TerminalText.h"

namespace {

using namespace etq::cli;

constexpr int kUsageStatus = 2;

int unknownCommand(const std::string& name) {
  // The name is the user's own bytes, so it goes through terminalText before printing.
  std::cerr << "etiquetas: unknown command '" << etq::terminalText(name) << "'\n" << programUsage();
  return kUsageStatus;
}

// "etiquetas help [COMMAND]".
int help(int argc, char** argv) {
  if (argc < 3) {
    std::cout << programUsage();
    return 0;
  }
  const CommandSpec* command = findCommand(argv[2]);
  if (!command) return unknownCommand(argv[2]);
  std::cout << commandHelp(*command);
  return 0;
}

int runCommand(const CommandSpec& command, int argc, char** argv) {
  try {
    // Parsing starts at argv[2], after the program and command names. The flags tell the parser
    // which options take no value.
    Arguments args(argc, argv, 2, command.flags());
    if (args.helpAsked()) {
      std::cout << commandHelp(command);
      return 0;
    }
    return command.run(args);
  } catch (const UsageError& e) {
    std::cerr << "etiquetas " << command.name << ": " << shownMessage(e.what()) << "\n"
              << commandUsage(command);
    return kUsageStatus;
  } catch (const std::exception& e) {
    std::cerr << "etiquetas " << command.name << ": " << shownMessage(e.what()) << "\n";
    return 1;
  }
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << programUsage();
    return kUsageStatus;
  }
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    std::cout << programUsage();
    return 0;
  }
  if (first == "--version" || first == "-V") {
    std::cout << "etiquetas " << kVersion << "\n";
    return 0;
  }
  if (first == "help") return help(argc, argv);
  const CommandSpec* command = findCommand(first);
  return command ? runCommand(*command, argc, argv) : unknownCommand(first);
}

}  // namespace

int main(int argc, char** argv) {
  // The descriptors are opened before CheckedStandardOutput is built, and the output object is
  // told whether standard output was closed.
  const bool outputClosed = openClosedStandardDescriptors();
  CheckedStandardOutput output(outputClosed);
  const int status = run(argc, argv);
  return output.finish(status, "etiquetas");
}
