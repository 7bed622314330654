#pragma once

#include <optional>
#include <string>

#include "services/ContractModel.h"

namespace etq::services {

struct ParamEntry {
  std::string name;
  std::string namespaceText;  // attribute text
  unsigned options = 0;
};

// The parameter entry that the freight platform's rule gives a parameter,
// by its kind, or none:
//   text, nillable decimal/dateTime/boolean   no attribute, options 4
//   object                                    its namespace, 4
//   array                                     its namespace and item name, 4
//   byte stream                               its namespace, 0
//   enumeration                               its namespace, 0
//   other numbers, and decimal/dateTime/boolean that are not nillable: none
// Throws ContractDataError for a kind the rule does not cover.
std::optional<ParamEntry> parameterEntry(const PoolDecl* pool, const ParamDecl& param,
                                         const Location& where);

// The entry for an operation's result: named after the operation with the
// suffix "Result", with the result type's namespace, options 4.
ParamEntry resultEntry(const PoolDecl* pool, const OperationDecl& op);

// The method entry's result name attribute: [ReturnName="<operation>Result"].
std::string returnNameText(const std::string& resultName);

}  // namespace etq::services
