#include "RolePasswordHandOff.h"

#include <cstdlib>

#include "engine/EmbeddedFolder.h"

namespace etq::host {

RolePasswordHandOff::RolePasswordHandOff(const std::string& password) {
  if (const char* before = std::getenv(kRolePasswordVariable)) m_before = before;
  setenv(kRolePasswordVariable, password.c_str(), 1);
}

RolePasswordHandOff::~RolePasswordHandOff() {
  if (m_before)
    setenv(kRolePasswordVariable, m_before->c_str(), 1);
  else
    unsetenv(kRolePasswordVariable);
}

}  // namespace etq::host
