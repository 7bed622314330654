// contracts_compiler OUTPUT.cpp FILE...
//
// Compiles the contract data files, in the order given, into the tables the
// module walks at load, written as a C++ source. Run by the build; a fault
// in the data fails the build with its file and line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "services/CompiledSource.h"
#include "services/ContractCompiler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: contracts_compiler OUTPUT.cpp FILE...\n";
    return 2;
  }
  try {
    std::vector<std::string> texts, names;
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[i]);
      std::ostringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
      names.push_back(std::filesystem::path(argv[i]).filename().string());
    }
    std::vector<etq::services::ContractFile> files;
    for (size_t i = 0; i < texts.size(); ++i) files.push_back({names[i], texts[i]});
    const auto compiled = etq::services::compileContracts(files);
    std::ostringstream source;
    etq::services::writeCompiledSource(source, compiled->view());
    const std::string temporary = std::string(argv[1]) + ".part";
    {
      std::ofstream out(temporary, std::ios::binary);
      out << source.str();
      if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "contracts_compiler: " << e.what() << "\n";
    return 1;
  }
}
