#pragma once

#include <cstddef>

#include "base/SecretFormText.h"

namespace etq::secret_forms {

// Each finder: where a secret value of its form starting at `pos` begins,
// or npos; `end` receives where the value ends.

// "IDENTIFIED BY <password>" as SQL reads it (blanks or comments between
// the words, none needed before a quoted password): the password runs to
// the end of the statement, the rest of the text but for closing
// semicolons and blanks.
size_t roleSecretAt(FormText& text, size_t pos, size_t& end);

// PostgreSQL's "PASSWORD '<password>'" (ALTER ROLE, CREATE USER ...
// ENCRYPTED PASSWORD): the literal after the word (the word itself not
// quoted), as '...', E'...' or $tag$...$tag$, to its closing quote or the
// end of the text.
size_t passwordLiteralAt(FormText& text, size_t pos, size_t& end);

}  // namespace etq::secret_forms
