#pragma once

#include <cstddef>

#include "base/SecretFormText.h"

namespace etq::secret_forms {

// scheme://user:password@host: at the "://" at `pos`, where the password
// begins, or npos; `end` receives where it ends. As libpq reads a URI,
// the user part runs to the "@" before the host, wherever a "/" or the
// line's end does not come first, so the password may hold blanks, "#" and
// "?" (and "@": the host's "@" is the last one before a blank, "?", "#" or
// a quote). The user name holds no blank, which keeps a sentence that
// merely follows an address from being read as one.
size_t uriSecretAt(FormText& text, size_t pos, size_t& end);

}  // namespace etq::secret_forms
