#include "engine/RolePasswordHash.h"

#include <crypt.h>

#include <cstring>

#include "base/Errors.h"

namespace etq {

std::string hashRolePassword(const std::string& password, RoleHashMethod method) {
  const bool blowfish = method == RoleHashMethod::PgcryptoBlowfish;
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(blowfish ? "$2a$" : "$6$", blowfish ? 6 : 0, nullptr, 0, salt, sizeof salt))
    throw DatabaseError("Cannot make a password salt");
  crypt_data data{};
  const char* hash = crypt_r(password.c_str(), salt, &data);
  if (!hash || hash[0] == '*') throw DatabaseError("Cannot hash the role password");
  return hash;
}

bool rolePasswordMatches(const std::string& password, const std::string& hash) {
  crypt_data data{};
  const char* again = crypt_r(password.c_str(), hash.c_str(), &data);
  return again && again[0] != '*' && std::strcmp(again, hash.c_str()) == 0;
}

}  // namespace etq
