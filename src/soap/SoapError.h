#pragma once

#include <stdexcept>

namespace etq::soap {

// A registration, a value or a message that the SOAP run time refuses.
class SoapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace etq::soap
