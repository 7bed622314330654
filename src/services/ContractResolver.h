#pragma once

#include "services/ContractModel.h"

namespace etq::services {

// Completes a parsed model: namespaces and actions from the settings,
// generic classes filled in, every type reference resolved, array items
// derived from their names, the field rules of each pool applied (order,
// options, item names, element declarations). Throws ContractDataError on
// anything inconsistent.
void resolveContracts(ContractModel& model);

// Types whose values are held by reference: text, variants, embedded
// documents, objects and arrays. Optional fields of these are nillable.
bool isReferenceKind(const PoolDecl* pool, const TypeTarget& target);

// The XML name of the items of an array type.
std::string arrayItemXmlName(const PoolDecl& pool, const TypeDecl& array);

}  // namespace etq::services
