#include <cstring>
#include <iostream>

#include "Arguments.h"
#include "BoxesCommand.h"
#include "ContractsCommand.h"
#include "DatabaseCommands.h"
#include "ExportCommands.h"
#include "LayoutDocCommand.h"
#include "StandardOutput.h"

namespace {

constexpr const char* kUsage =
    "usage: etiquetas <command> [options]\n"
    "\n"
    "commands:\n"
    "  init-db (DIR | --pg CONNINFO) [--replace] [--role-password P]\n"
    "                                           create an empty database\n"
    "  demo-db (DIR | --pg CONNINFO) [--boxes N] [--seed S] [--replace] [--role-password P]\n"
    "                                           create a demo database of N boxes\n"
    "  describe (DIR | --pg CONNINFO)           list what a database holds\n"
    "  export (--db DIR | --pg CONNINFO) --company N (--romaneio N | --nota-key KEY | --nota N)\n"
    "         --layout tessaron|203|127 [--output FILE]\n"
    "         [--code-page CP] [--cnpj-destinatario CNPJ]\n"
    "                                           write a document's boxes to a SisAtak file\n"
    "  boxes (--db DIR | --pg CONNINFO) --company N (--romaneio N | --nota-key KEY | --nota N)\n"
    "        (--xlsx FILE | --pdf FILE)         write a document's box list as a spreadsheet\n"
    "                                           or as a printed list\n"
    "  check FILE --layout tessaron|203|127 [--code-page CP] [--quiet]\n"
    "                                           read an export file back field by field\n"
    "  layout-doc --layout tessaron|203|127 --output FILE.pdf [--cnpj-destinatario CNPJ]\n"
    "                                           write the printable description of a layout\n"
    "  contracts [--json]                       list the registered service contracts\n"
    "\n"
    "CONNINFO is a libpq connection string or URI.\n"
    "The role password defaults to $ETIQUETAS_ROLE_PASSWORD, else to the\n"
    "demonstration password documented in the README.\n";

}  // namespace

namespace {

int runCommand(int argc, char** argv) {
  using namespace etq::cli;
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    std::cout << kUsage;
    return argc < 2 ? 2 : 0;
  }
  const std::string command = argv[1];
  try {
    if (command == "init-db") {
      Arguments args(argc, argv, 2, {"replace"});
      return initDb(args);
    }
    if (command == "demo-db") {
      Arguments args(argc, argv, 2, {"replace"});
      return demoDb(args);
    }
    if (command == "export") {
      Arguments args(argc, argv, 2);
      return exportBoxes(args);
    }
    if (command == "boxes") {
      Arguments args(argc, argv, 2);
      return boxesCommand(args);
    }
    if (command == "check") {
      Arguments args(argc, argv, 2, {"quiet"});
      return checkExport(args);
    }
    if (command == "layout-doc") {
      Arguments args(argc, argv, 2);
      return layoutDocument(args);
    }
    if (command == "contracts") {
      Arguments args(argc, argv, 2, {"json"});
      return contracts(args);
    }
    if (command == "describe") {
      Arguments args(argc, argv, 2);
      return describe(args);
    }
    std::cerr << "etiquetas: unknown command '" << command << "'\n" << kUsage;
    return 2;
  } catch (const StandardOutputFailed& e) {
    std::cerr << "etiquetas " << command << ": " << e.what() << "\n";
    return 1;
  } catch (const UsageError& e) {
    std::cerr << "etiquetas " << command << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "etiquetas " << command << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  etq::cli::CheckedStandardOutput output;
  const int status = runCommand(argc, argv);
  return output.finish(status, "etiquetas");
}
