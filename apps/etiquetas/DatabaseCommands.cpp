#include "DatabaseCommands.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>

#include "DatabaseArgs.h"
#include "base/Errors.h"
#include "base/TerminalText.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"

namespace etq::cli {
namespace {

// A demo database of this size already takes about 30 GB and an hour.
constexpr long long kMostDemoBoxes = 100'000'000;

// The role password comes from the option, else the environment, else the
// documented demonstration default.
std::string rolePassword(Arguments& args) {
  if (auto p = args.option("role-password")) return *p;
  if (const char* env = std::getenv("ETIQUETAS_ROLE_PASSWORD"); env && *env) return env;
  return kDefaultRolePassword;
}

// The user the demo grants its companies to: on a server, the login user.
std::string demoUser(Database& db, const DatabaseLocation& loc) {
  if (!loc.postgres) return "VELOR";
  Query q(db);
  q.setSql("SELECT session_user");
  q.open();
  return q.field(0).asText();
}

// What the messages call the place of the database: the folder, or (the
// connection string may hold a password) the server's database.
std::string placeOf(const DatabaseLocation& loc) {
  return loc.postgres ? "the server database" : loc.where;
}

// Creates a database where `loc` says, filled by `fill` when there is one,
// all or nothing: until it is complete, the place keeps what it held (on a
// server one transaction, in a folder an EmbeddedBuild). With `replace` it
// takes the place of the database there; otherwise one there is an error.
void buildDatabase(const DatabaseLocation& loc, const std::string& password, bool replace,
                   const std::function<void(Database&)>& fill) {
  if (loc.postgres) {
    Database db("CREATE_PG");
    configure(db, loc);
    atomically(db.connection(), [&] {
      createPostgres(db.connection(), password, replace);
      if (fill) fill(db);
    });
    return;
  }
  EmbeddedBuild build(loc.where, password, replace);
  if (fill) {
    Database db("DEMO");
    configure(db, {false, build.buildFolder()});
    fill(db);
  }
  build.commit();
}

// A failure says what was not made, and that nothing changed.
template <typename Build>
void orNothing(const std::string& what, const DatabaseLocation& loc, Build&& build) {
  try {
    build();
  } catch (const std::exception& e) {
    throw Error("Cannot create " + what + " in " + placeOf(loc) + " (left as it was): " + e.what());
  }
}

}  // namespace

int initDb(Arguments& args) {
  const std::string password = rolePassword(args);
  const bool replace = args.flag("replace");
  const DatabaseLocation loc = databaseLocation(args, true);
  args.finish();
  orNothing("the database", loc, [&] { buildDatabase(loc, password, replace, nullptr); });
  std::cout << terminalText("Created an empty database in " + placeOf(loc)) << "\n";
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

  orNothing("the demo database", loc, [&] {
    buildDatabase(loc, password, replace, [&](Database& db) {
      options.user = demoUser(db, loc);
      demo::fillDemoDatabase(db, options);
    });
  });
  std::cout << terminalText("Created a demo database with " + std::to_string(options.boxes) +
                            " boxes in " + placeOf(loc))
            << "\n";
  return 0;
}

int describe(Arguments& args) {
  const DatabaseLocation loc = databaseLocation(args, true);
  args.finish();
  Database db("DESCRIBE");
  configure(db, loc);
  // Names and texts come from the database: any bytes.
  std::cout << terminalText(demo::describeDatabase(db));
  return 0;
}

}  // namespace etq::cli
