#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/MaskedSpans.h"

namespace etq {

// The registry behind registerSecret and forgetSecrets (see Redaction.h):
// each secret is kept with its spellings, worked out once. Any thread.
void addRegisteredSecret(const std::string& value);
void clearRegisteredSecrets();

// Where `text` holds a spelling of a registered secret. Linear in the text
// for each spelling.
std::vector<TextSpan> registeredSecretSpans(std::string_view text);

}  // namespace etq
