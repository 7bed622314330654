#pragma once

#include <exception>

namespace etq::module {

// How the C entry points run their bodies: no failure crosses them. Each
// failure, a std::exception or not, goes back to the host: kept for
// EtqLastError, with its secrets masked, and written to standard error.
// Each call starts with no last error. Nothing here can end the process,
// not even running out of memory while keeping the message.
template <typename Body>
void guardEntryPoint(Body body) noexcept;

void clearLastError() noexcept;
void reportFailure(std::exception_ptr failure) noexcept;
// The last failure's message, "" when the last call succeeded. Valid until
// the next entry point runs.
const char* lastErrorText() noexcept;

template <typename Body>
void guardEntryPoint(Body body) noexcept {
  clearLastError();
  try {
    body();
  } catch (...) {
    reportFailure(std::current_exception());
  }
}

}  // namespace etq::module
