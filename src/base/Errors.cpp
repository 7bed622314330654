/*
 * Error's constructor stores the message only after redactSecrets has processed it.
 */
#include "base/Errors.h"

namespace etq {

Error::Error(const std::string& message) : std::runtime_error(redactSecrets(message)) {}

}  // namespace etq
