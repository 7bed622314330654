#pragma once

#include <string>

#include "demo/DemoWriter.h"

namespace etq::demo {

// The rows every document refers to: companies (one named in lower case
// with accents, one that `user` may not work with), stock locations,
// customers, products with their EANs, production lines, species, error
// translations and pending inconsistencies.
void writeReferenceData(DemoWriter& w, const std::string& user);

}  // namespace etq::demo
