#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace etq::soap {

// A registration, a value or a message that the SOAP run time refuses.
class SoapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A name as a piece of a SoapError's message.
inline std::string messageText(std::string_view name) { return std::string(name); }

}  // namespace etq::soap
