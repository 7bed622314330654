#include "DatabaseCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

#include "DatabaseArgs.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"

namespace etq::cli {
namespace {

namespace fs = std::filesystem;

// A demo database of this size already takes about 30 GB and an hour.
constexpr long long kMostDemoBoxes = 100'000'000;

// The role password comes from the option, else the environment, else the
// documented demonstration default.
std::string rolePassword(Arguments& args) {
  if (auto p = args.option("role-password")) return *p;
  if (const char* env = std::getenv("ETIQUETAS_ROLE_PASSWORD"); env && *env) return env;
  return kDefaultRolePassword;
}

// Creates an empty database where `loc` says; on a server, in the database
// the connection string names.
void createDatabase(const DatabaseLocation& loc, const std::string& password, bool replace) {
  if (loc.postgres) {
    Database db("CREATE_PG");
    configure(db, loc);
    createPostgres(db.connection(), password, replace);
    return;
  }
  if (replace) removeEmbedded(loc.where);
  createEmbedded(loc.where, password);
}

// The user the demo grants its companies to: on a server, the login user.
std::string demoUser(Database& db, const DatabaseLocation& loc) {
  if (!loc.postgres) return "VELOR";
  Query q(db);
  q.setSql("SELECT session_user");
  q.open();
  return q.field(0).asText();
}

}  // namespace

int initDb(Arguments& args) {
  const std::string password = rolePassword(args);
  const bool replace = args.flag("replace");
  const DatabaseLocation loc = databaseLocation(args, true);
  args.finish();
  createDatabase(loc, password, replace);
  std::cout << "Created an empty database in " << (loc.postgres ? "the server database" : loc.where)
            << "\n";
  return 0;
}

int demoDb(Arguments& args) {
  demo::DemoOptions options;
  if (auto n = args.integer("boxes", demo::minimumDemoBoxes(), kMostDemoBoxes)) options.boxes = *n;
  if (auto s = args.integer("seed", 0, std::numeric_limits<long long>::max()))
    options.seed = static_cast<uint64_t>(*s);
  const bool replace = args.flag("replace");
  const std::string password = rolePassword(args);
  const DatabaseLocation loc = databaseLocation(args, true);
  args.finish();

  createDatabase(loc, password, replace);
  try {
    Database db("DEMO");
    configure(db, loc);
    options.user = demoUser(db, loc);
    demo::fillDemoDatabase(db, options);
  } catch (...) {
    if (!loc.postgres) removeEmbedded(loc.where);
    throw;
  }
  std::cout << "Created a demo database with " << options.boxes << " boxes in "
            << (loc.postgres ? "the server database" : loc.where) << "\n";
  return 0;
}

int describe(Arguments& args) {
  const DatabaseLocation loc = databaseLocation(args, true);
  args.finish();
  Database db("DESCRIBE");
  configure(db, loc);
  std::cout << demo::describeDatabase(db);
  return 0;
}

}  // namespace etq::cli
