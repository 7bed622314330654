#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/CompiledContracts.h"
#include "services/ContractModel.h"

namespace etq::services {

// Compiled contracts held in memory.
class CompiledStorage {
 public:
  compiled::Contracts view() const;
  compiled::Text text(std::string_view s);  // the same text once

  std::string strings{'\0'};
  std::vector<compiled::Module> modules;
  std::vector<compiled::Interface> interfaces;
  std::vector<compiled::Method> methods;
  std::vector<compiled::Param> params;
  std::vector<compiled::Entry> entries;
  std::vector<compiled::Type> types;
  std::vector<compiled::Field> fields;
  std::vector<compiled::Text> values;

 private:
  std::vector<std::pair<std::string, compiled::Text>> m_index;  // sorted
};

// Reads, resolves and compiles the contract data files. Throws
// ContractDataError.
std::shared_ptr<const CompiledStorage> compileContracts(const std::vector<ContractFile>& files);

}  // namespace etq::services
