#include "host/EntryPoint.h"

#include <stdexcept>
#include <string>

#include "app/ModuleApplication.h"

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
      m_text = message;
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

// The failure as the exception handler takes it: a std::exception, so one
// that is none reaches the handler too, as "unknown failure".
std::exception_ptr asStandard(std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    lastError().keep(e.what());
    return failure;
  } catch (...) {
    lastError().keep(kUnknownFailure);
  }
  try {
    return std::make_exception_ptr(std::runtime_error(kUnknownFailure));
  } catch (...) {
    return std::current_exception();  // out of memory: that failure instead
  }
}

}  // namespace

void clearLastError() noexcept { lastError().clear(); }

void reportFailure(std::exception_ptr failure) noexcept {
  ModuleApplication::instance().handleException(asStandard(failure));
}

const char* lastErrorText() noexcept { return lastError().text(); }

}  // namespace etq::module
