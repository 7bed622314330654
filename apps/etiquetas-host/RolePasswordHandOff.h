#pragma once

#include <optional>
#include <string>

namespace etq::host {

// Hands the host's role password to the module while it loads: the module
// masks it in whatever it shows (its error dialog, the dialog's clipboard
// text, EtqLastError, its lines on standard error), as the host does in
// its own. The C entry points carry no such text and the session's rows
// are database rows, which must hold no password: the environment of this
// process is the one way in. Once the module has it the variable is as it
// was before, so no program started later inherits it.
class RolePasswordHandOff {
 public:
  explicit RolePasswordHandOff(const std::string& password);
  ~RolePasswordHandOff();
  RolePasswordHandOff(const RolePasswordHandOff&) = delete;
  RolePasswordHandOff& operator=(const RolePasswordHandOff&) = delete;

 private:
  std::optional<std::string> m_before;
};

}  // namespace etq::host
