#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace etq {

// "SET ROLE <role> IDENTIFIED BY <password>" taken apart. The password is
// everything after BY up to the end of the statement, so a password from a
// setting need not be a valid identifier; a "quoted" one loses its quotes.
// Such a statement never runs as SQL text: the password is bound to a call
// (see Connection::enableRole), so it cannot reach a server log.
struct RoleStatement {
  std::string role;
  std::string password;
};

// Nothing for other text; throws DatabaseError for a SET ROLE without
// IDENTIFIED BY <password>.
std::optional<RoleStatement> parseRoleStatement(std::string_view sql);

}  // namespace etq
