/*
 * Wraps one iconv descriptor, owned through a unique_ptr whose deleter calls iconv_close. convert
 * runs the whole input through a fixed 256-byte buffer, appending each chunk. A final call with no
 * input writes any bytes that return to the initial shift state.
 */
#include "base/Iconv.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/Errors.h"

namespace etq {
namespace {

const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

}  // namespace

void Iconv::Closer::operator()(void* cd) const noexcept { iconv_close(static_cast<iconv_t>(cd)); }

std::optional<Iconv> Iconv::open(const std::string& to, const std::string& from) {
  const iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == kFailed) return std::nullopt;
  return Iconv(static_cast<void*>(cd));
}

Iconv::Iconv(const std::string& to, const std::string& from) {
  std::optional<Iconv> opened = open(to, from);
  if (!opened)
    throw Error("No conversion from " + from + " to " + to + ": " + std::strerror(errno));
  // Taking the descriptor from the temporary leaves that temporary empty, so only this object ever
  // closes it.
  m_cd = std::move(opened->m_cd);
}

Iconv::Result Iconv::convert(std::string_view in) {
  const auto cd = static_cast<iconv_t>(m_cd.get());
  // Resetting first means each call starts from the initial shift state, whatever an earlier call
  // left behind.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  Result r;
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  bool returning = false;  // writing the way back to the initial state
  for (;;) {
    char buffer[256];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // The null-input form asks only for the bytes that return to the initial state.
    const size_t rc = returning ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = rc == static_cast<size_t>(-1) ? errno : 0;
    r.bytes.append(buffer, static_cast<size_t>(outPtr - buffer));
    // A full buffer is not a failure: its bytes are already appended and the loop continues with a
    // fresh buffer.
    if (error == E2BIG) continue;
    if (error) {
      // EILSEQ or EINVAL stop the conversion; `consumed` then tells how far the input got, and no
      // return sequence is written.
      r.error = error;
      break;
    }
    if (returning) break;
    returning = true;
  }
  r.consumed = in.size() - inLeft;
  return r;
}

}  // namespace etq
