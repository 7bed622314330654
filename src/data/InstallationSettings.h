#pragma once

#include <map>
#include <string>

#include "export/ExportSettings.h"

namespace etq {

// The installation's settings: where the module's own connection goes and
// with which credentials, and the export file's options. Read from a
// "key = value" file: $ETIQUETAS_CONFIG, else etiquetas.conf beside the
// module, else /etc/etiquetas/etiquetas.conf; missing keys keep their
// defaults. Secrets (passwords) are never logged or shown.
struct InstallationSettings {
  std::string driver = "SQLITE";   // database.driver: SQLITE or POSTGRES
  std::string serverName;          // database.server_name: folder or conninfo
  std::string userName = "VELOR";  // database.user_name
  std::string password;            // database.password
  std::string rolePassword;        // database.role_password
  ExportSettings exportSettings;   // export.code_page, export.cnpj_destinatario
  std::string initialFolder;       // export.initial_folder; empty: the user's home

  // The file's text as settings; unknown keys are an error naming the key,
  // so a misspelt setting does not pass unnoticed.
  static InstallationSettings parse(const std::string& text, const std::string& origin);
  // The settings of this installation (see above); defaults without a file.
  static InstallationSettings load();
  // The file load() reads, or empty when there is none.
  static std::string locate();
};

}  // namespace etq
