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

// A new database for `folder`, built where no program looks for it and put
// in place only when complete, so that nothing but commit() changes the
// folder: a failure, a full disk or a killed run leaves it as it was.
// - A missing folder is built beside it (".NAME.etiquetas-new-XXXXXX") and
//   named in one step.
// - A folder without a database gets the files built in a hidden folder of
//   its own, main.sqlite last (a database has no main.sqlite until whole).
// - With `replace`, a folder that holds one is built beside it and swapped
//   with it in one step; its other files then move into the new folder,
//   and the old database is removed.
// Two builds for one folder never run at once: the second fails at once,
// changing nothing (FolderLock). What a killed run left beside or in the
// folder, the next build for it clears. The parent folder must be writable.
class EmbeddedBuild {
 public:
  // Creates the empty database (see createEmbedded). Throws DatabaseError
  // when the folder holds a database and `replace` is false, is no folder,
  // or is a mount point that a replacement cannot be swapped with.
  EmbeddedBuild(const std::string& folder, const std::string& rolePassword, bool replace);
  // Without commit(): removes what was built.
  ~EmbeddedBuild();
  EmbeddedBuild(const EmbeddedBuild&) = delete;
  EmbeddedBuild& operator=(const EmbeddedBuild&) = delete;

  // Where the new database is: open it there to fill it, and close it
  // before commit().
  const std::string& buildFolder() const;
  // Puts the new database in place.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Creates an empty database in `folder` (created when missing; it must not
// already hold a database). `rolePassword` becomes the password of the
// application role VELOR_USER (stored hashed). On failure nothing is left:
// an EmbeddedBuild committed at once.
void createEmbedded(const std::string& folder, const std::string& rolePassword);

// The password of the application role on a new database when none is
// given: a demonstration default, meant to be replaced per installation.
inline constexpr const char* kDefaultRolePassword = "VELOR_USER_DEMO";
// The environment variable that names the role password to the programs,
// and to the module the host that loads it (see registerModuleSecrets).
inline constexpr const char* kRolePasswordVariable = "ETIQUETAS_ROLE_PASSWORD";

}  // namespace etq
