#pragma once

#include <cstdint>

#include "demo/DemoWriter.h"

namespace etq::demo {

// The documents that carry the cases worth testing, with fixed numbers;
// returns how many boxes they hold.
int64_t writeSpecialDocuments(DemoWriter& w);

}  // namespace etq::demo
