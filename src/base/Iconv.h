#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace etq {

// One iconv conversion between two character sets, by their iconv names.
// The descriptor is closed by its one owner; a conversion carries shift
// state, so one object serves one thread at a time.
class Iconv {
 public:
  // Throws Error naming both sets when iconv has no such conversion.
  Iconv(const std::string& to, const std::string& from);
  // Nothing when iconv has no such conversion.
  static std::optional<Iconv> open(const std::string& to, const std::string& from);

  // What one buffer became.
  struct Result {
    std::string bytes;    // the output, up to where the conversion stopped
    size_t consumed = 0;  // input bytes converted
    int error = 0;        // 0, or iconv's errno where it stopped (EILSEQ, EINVAL)
  };
  // Converts all of `in` from the initial shift state; when all of it
  // converted, the output ends back in that state.
  Result convert(std::string_view in);

 private:
  struct Closer {
    void operator()(void* cd) const noexcept;
  };
  explicit Iconv(void* cd) : m_cd(cd) {}
  std::unique_ptr<void, Closer> m_cd;
};

}  // namespace etq
