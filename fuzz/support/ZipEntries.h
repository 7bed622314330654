#pragma once

#include <map>
#include <string>
#include <string_view>

namespace etq::fuzz {

// The entries of a zip archive (stored or deflated, no zip64), by name, as
// read through its central directory. Throws std::runtime_error for
// anything else.
std::map<std::string, std::string> zipEntries(std::string_view archive);

}  // namespace etq::fuzz
