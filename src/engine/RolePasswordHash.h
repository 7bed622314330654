#pragma once

#include <string>

namespace etq {

// The role password is stored only as a salted one-way hash in crypt(3)
// form, made in this process: setting up a database never sends the
// password itself, so no server log can keep it.
enum class RoleHashMethod {
  // SHA-512 ("$6$"), checked by the embedded engine's own crypt().
  Sha512,
  // Blowfish as pgcrypto's crypt() reads it: "$2a$" only ("$2b$" would be
  // taken for a DES salt and never match), cost 6 as its gen_salt('bf').
  PgcryptoBlowfish,
};

std::string hashRolePassword(const std::string& password, RoleHashMethod method);
bool rolePasswordMatches(const std::string& password, const std::string& hash);

}  // namespace etq
