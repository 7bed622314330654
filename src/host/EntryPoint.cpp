#include "host/EntryPoint.h"

#include <cstdio>
#include <string>

#include "base/Errors.h"
#include "base/TerminalText.h"

namespace etq::module {
namespace {

constexpr const char* kUnknownFailure = "unknown failure";
constexpr const char* kUnkeptFailure = "a failure whose message could not be kept";

// Keeping a message may need memory; when that fails a fixed text stands
// in.
class LastError {
 public:
  void clear() noexcept {
    m_text.clear();
    m_fixed = nullptr;
  }
  void keep(const char* message) noexcept {
    try {
      m_text = redactSecrets(message);
      m_fixed = nullptr;
    } catch (...) {
      m_fixed = kUnkeptFailure;
    }
  }
  const char* text() const noexcept { return m_fixed ? m_fixed : m_text.c_str(); }

 private:
  std::string m_text;
  const char* m_fixed = nullptr;
};

// Function-local: the load-time start-up runs before this file's globals
// would be constructed.
LastError& lastError() noexcept {
  static LastError error;
  return error;
}

void keep(std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    lastError().keep(e.what());
  } catch (...) {
    lastError().keep(kUnknownFailure);
  }
}

}  // namespace

void clearLastError() noexcept { lastError().clear(); }

void reportFailure(std::exception_ptr failure) noexcept {
  keep(failure);
  // The text may come from a database or a file: escaped, it cannot drive
  // the host's terminal.
  try {
    std::fprintf(stderr, "etiquetas: %s\n", terminalText(lastError().text()).c_str());
  } catch (...) {
    std::fprintf(stderr, "etiquetas: %s\n", kUnkeptFailure);
  }
  std::fflush(stderr);
}

const char* lastErrorText() noexcept { return lastError().text(); }

}  // namespace etq::module
