#pragma once

#include <cstdint>
#include <string>

namespace etq::cli {

// "1 page", "2 pages": a count with its noun in the right number.
inline std::string counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace etq::cli
