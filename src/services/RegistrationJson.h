#pragma once

#include <string>
#include <vector>

#include "services/RegistrationRecord.h"
#include "soap/RemotableTypeRegistry.h"

namespace etq::services {

// The calls as a JSON array, one object per call in call order: "module",
// "call", then each argument under its name. Class registrations also carry
// "fields" ({"name", "type", "options"} in declared order, the type by its
// XML name) and, for an element class, "parent"; enumerations carry
// "kind": "enum" and "values", array types "kind": "array" and "item".
// `types` is the registry the calls went to.
std::string registrationCallsJson(const std::vector<RecordedCall>& calls,
                                  const soap::TRemotableTypeRegistry& types);

// A JSON string literal: UTF-8 kept, quotes, backslashes and control
// characters escaped.
std::string jsonString(std::string_view text);

}  // namespace etq::services
