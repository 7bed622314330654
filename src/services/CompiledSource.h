#pragma once

#include <ostream>

#include "services/CompiledContracts.h"

namespace etq::services {

// Writes the tables as a C++ source that defines
// compiled::builtInContracts().
void writeCompiledSource(std::ostream& out, const compiled::Contracts& contracts);

}  // namespace etq::services
