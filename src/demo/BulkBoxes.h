#pragma once

#include <cstdint>

#include "demo/DemoDatabase.h"
#include "demo/DemoWriter.h"

namespace etq::demo {

// The `remaining` boxes beyond the special documents, in the shape the
// options ask for (see BulkShape); the same seed gives the same boxes.
void writeBulkBoxes(DemoWriter& w, const DemoOptions& options, int64_t remaining);

}  // namespace etq::demo
