#pragma once

#include "Arguments.h"

namespace etq::cli {

// etiquetas contracts [--json]: registers the service contracts that the
// module registers at load, into registries of its own, and prints them:
// per contract module its interfaces and counts, or with --json every
// registration call in call order.
int contracts(Arguments& args);

}  // namespace etq::cli
