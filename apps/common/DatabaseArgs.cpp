#include "DatabaseArgs.h"

#include "engine/Database.h"

namespace etq::cli {

DatabaseLocation databaseLocation(Arguments& args, bool positionalFolder) {
  DatabaseLocation loc;
  const auto pg = args.option("pg");
  if (positionalFolder) {
    if (pg && args.hasPositional())
      throw UsageError("give either a database folder or --pg CONNINFO, not both");
    if (!pg) loc.where = args.positional(1, "database folder (or --pg CONNINFO)")[0];
  } else {
    const auto folder = args.option("db");
    if (pg && folder) throw UsageError("give either --db DIR or --pg CONNINFO, not both");
    if (!pg && folder.value_or("").empty())
      throw UsageError("--db DIR or --pg CONNINFO is required");
    if (folder) loc.where = *folder;
  }
  if (pg) {
    loc.postgres = true;
    loc.where = *pg;
  }
  return loc;
}

void configure(Database& db, const DatabaseLocation& where) {
  if (where.postgres) {
    db.setDriverName("POSTGRES");
    db.setParams({"CONNINFO=" + where.where});
  } else {
    db.setDriverName("SQLITE");
    db.setParams({"PATH=" + where.where, "USER NAME=VELOR"});
  }
}

}  // namespace etq::cli
