#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/MaskedSpans.h"

namespace etq {

// The forms in which a text may hold a secret that no one registered: a
// secret key's value (KeySecretForm.h), a role statement's password and
// PostgreSQL's PASSWORD literal (SqlSecretForms.h), a URI's password
// (UriSecretForm.h).

// The value of each form in `text`, in order; empty values left out. What
// a form passes over on its way to its value (a URI's user, a key) is
// read for forms in its turn, as text of its own.
std::vector<TextSpan> secretFormSpans(std::string_view text);

// The same values as text, as they stand (quotes included).
std::vector<std::string> secretFormValues(std::string_view text);

}  // namespace etq
