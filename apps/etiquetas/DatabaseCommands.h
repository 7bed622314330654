#pragma once

#include "Arguments.h"

namespace etq::cli {

// etiquetas init-db (DIR | --pg CONNINFO) [--replace] [--role-password P]
// and demo-db, which also fills it: the database is made whole or not at
// all, and what was there stays until it is.
int initDb(Arguments& args);
// etiquetas demo-db (DIR | --pg CONNINFO) [--boxes N] [--seed S] [--replace]
// [--role-password P]
int demoDb(Arguments& args);
// etiquetas describe (DIR | --pg CONNINFO)
int describe(Arguments& args);

}  // namespace etq::cli
