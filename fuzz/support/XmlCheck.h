#pragma once

#include <string>
#include <string_view>

namespace etq::fuzz {

// Why `xml` is not a well-formed XML 1.0 document (expat's error with its
// line and column), or empty when it is.
std::string xmlProblem(std::string_view xml);

}  // namespace etq::fuzz
