#pragma once

#include <vector>

#include "services/ContractModel.h"

namespace etq::services {

// Which types of its pool each contract module registers: every type that
// its operations reach through their parameters and results, then through
// fields and array items, transitively. A type that no module of the pool
// reaches (its referring fields are not in the data) is registered by the
// home module of its namespace, and reaches further from there.
// Result: per module (in model order), per pool type, whether it registers it.
std::vector<std::vector<bool>> registeredTypes(const ContractModel& model);

}  // namespace etq::services
