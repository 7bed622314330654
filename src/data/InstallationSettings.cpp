#include "data/InstallationSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Errors.h"
#include "base/Trim.h"
#include "engine/EmbeddedFolder.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// The folder of the binary this code is in: the module, or a program.
fs::path ownFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) && info.dli_fname)
    return fs::path(info.dli_fname).parent_path();
  return {};
}

}  // namespace

InstallationSettings InstallationSettings::parse(const std::string& text,
                                                 const std::string& origin) {
  InstallationSettings s;
  s.rolePassword = kDefaultRolePassword;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string_view l = trim(line, Blanks::SpacesTabsReturns);
    if (l.empty() || l[0] == '#' || l[0] == ';') continue;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos)
      throw Error(origin + ":" + std::to_string(number) + ": expected key = value");
    const std::string key(trim(l.substr(0, eq), Blanks::SpacesTabsReturns));
    const std::string value(trim(l.substr(eq + 1), Blanks::SpacesTabsReturns));
    if (key == "database.driver")
      s.driver = value;
    else if (key == "database.server_name")
      s.serverName = value;
    else if (key == "database.user_name")
      s.userName = value;
    else if (key == "database.password")
      s.password = value;
    else if (key == "database.role_password")
      s.rolePassword = value;
    else if (key == "export.code_page")
      s.exportSettings.codePage = value;
    else if (key == "export.cnpj_destinatario")
      s.exportSettings.cnpjDestinatario = value;
    else if (key == "export.initial_folder")
      s.initialFolder = value;
    else
      throw Error(origin + ":" + std::to_string(number) + ": unknown setting " + key);
  }
  return s;
}

std::string InstallationSettings::locate() {
  if (const char* env = std::getenv("ETIQUETAS_CONFIG"); env && *env) return env;
  std::error_code ec;
  const fs::path beside = ownFolder() / "etiquetas.conf";
  if (fs::is_regular_file(beside, ec)) return beside.string();
  const fs::path system = "/etc/etiquetas/etiquetas.conf";
  if (fs::is_regular_file(system, ec)) return system.string();
  return {};
}

InstallationSettings InstallationSettings::load() {
  const std::string path = locate();
  if (path.empty()) return parse("", "defaults");
  std::ifstream in(path);
  if (!in) throw IoError("Cannot read the settings file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

}  // namespace etq
