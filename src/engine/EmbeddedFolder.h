#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Driver.h"

namespace etq {

// The embedded database: a folder with main.sqlite (DUAL and the engine's
// settings) and one file per schema, attached under the schema's name so
// that VELOR_FIS.EMPRESA and the like work unchanged. The main database is a
// real file so that a transaction across schemas commits atomically.
struct EmbeddedOptions {
  std::string user = "VELOR";  // the database user the session runs as
  // How long a statement, or the open itself, waits for a file that
  // another program has locked before it fails saying so.
  int busyTimeoutMs = 5000;
};

struct SchemaFile {
  const char* schema;  // "VELOR_FIS"
  const char* file;    // "velor_fis.sqlite"
};
const std::vector<SchemaFile>& embeddedSchemas();

// Opens an existing folder. Fails with a DatabaseUnavailable naming the
// path when the folder is missing, is not such a database, or holds a file
// that is empty, damaged or locked by another program (after waiting for
// it); a failed open creates and changes nothing.
std::unique_ptr<Connection> openEmbedded(const std::string& folder, const EmbeddedOptions& options);

// Creates an empty database in `folder` (created when missing; it must not
// already hold a database). `rolePassword` becomes the password of the
// application role VELOR_USER (stored hashed). On failure nothing is left.
void createEmbedded(const std::string& folder, const std::string& rolePassword);

// Deletes the database files of a folder (the folder and anything else in
// it stay).
void removeEmbedded(const std::string& folder) noexcept;

// The password of the application role on a new database when none is
// given: a demonstration default, meant to be replaced per installation.
inline constexpr const char* kDefaultRolePassword = "VELOR_USER_DEMO";
// The environment variable that names the role password to the programs,
// and to the module the host that loads it (see registerModuleSecrets).
inline constexpr const char* kRolePasswordVariable = "ETIQUETAS_ROLE_PASSWORD";

}  // namespace etq
