#pragma once

#include <string>

namespace etq {

// The one mask for secrets in text meant for people (messages, logs, the
// clipboard), whole, quoted or not:
// - every registered secret, wherever it occurs, whatever surrounds it: as
//   it is or as an SQL literal's body, in any letter case, broken over
//   lines, percent-encoded, in hex or in base64 (see SecretSpellings.h);
// - the value of a secret key (password, token, api_key, auth,
//   Authorization's credentials, ...) after "=" or ":" (see
//   KeySecretForm.h);
// - the password of "IDENTIFIED BY <password>", to the end of the
//   statement, and PostgreSQL's "PASSWORD '<password>'" (SqlSecretForms.h);
// - the password of a URI's "user:password@" (UriSecretForm.h).
// Everything else is kept. Linear in the text's length for a given set of
// registered secrets.
std::string redactSecrets(const std::string& text);

// A value that is secret wherever it occurs (a configured password, which a
// server may echo anywhere in a message): redactSecrets masks it in every
// spelling above from now on. An empty value is no secret. Any thread.
void registerSecret(const std::string& value);
// Registers what redactSecrets would mask in `text` (a connection string
// about to be used), without its quotes and, when it holds "%XX",
// percent-decoded as well: a message may quote the value alone, as libpq's
// do for a value it refuses.
void registerSecretsIn(const std::string& text);
// Forgets the registered secrets (the module's release; tests).
void forgetSecrets();

}  // namespace etq
