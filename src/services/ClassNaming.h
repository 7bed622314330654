#pragma once

#include <string>
#include <vector>

#include "services/ContractModel.h"

namespace etq::services {

// The names a contract module gives the types it registers, for one pool
// type: `name` for the class that carries the fields (or the array type,
// or the enumeration), `elementName` for its element declaration.
struct TypeNames {
  std::string name;
  std::string elementName;
};

// One contract module declares every name once, without regard to case.
// Types that share an XML name are taken in the order of their namespaces,
// then of their declaration: first each element declaration and each type
// without one gets the XML name, or the next free number after it; then
// each class that carries the fields of an element gets the next free
// number. So `CTe` in two namespaces gives the element classes `CTe` and
// `CTe2` and the field classes `CTe3` and `CTe4`.
std::vector<TypeNames> nameTypes(const PoolDecl& pool, const std::vector<bool>& registered);

}  // namespace etq::services
