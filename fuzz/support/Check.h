#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace etq::fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that
// led here as a crash.
[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void check(bool holds, const std::string& what) {
  if (!holds) fail(what);
}

// The same, with a message that costs something to make: made only when
// the promise is broken.
template <typename Describe>
requires std::is_invocable_r_v<std::string, Describe>
void check(bool holds, Describe&& describe) {
  if (!holds) fail(describe());
}

// Bytes as C-escaped text, for a finding's message.
inline std::string escapedBytes(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace etq::fuzz
