#include "Engines.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "DemoFixture.h"
#include "TempDir.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "engine/postgres/PgConnection.h"

namespace etq::test {
namespace {

std::string clusterConninfo() {
  const char* env = std::getenv("ETQ_TEST_PG");
  return env ? env : "";
}

std::unique_ptr<Connection> admin() { return openPostgres(clusterConninfo(), "", ""); }

bool databaseExists(Connection& conn, const std::string& name) {
  auto stmt = conn.prepare("SELECT 1 FROM pg_database WHERE datname = $1");
  stmt->bind({Value::text(name)}, {FieldType::String});
  stmt->run(Statement::Mode::Command);
  std::vector<Value> row;
  return stmt->fetch(row);
}

// Temporary folders of the embedded engine live as long as the program.
std::vector<std::unique_ptr<TempDir>>& keptFolders() {
  static std::vector<std::unique_ptr<TempDir>> folders;
  return folders;
}

}  // namespace

std::vector<TestEngine> testEngines() {
  std::vector<TestEngine> engines{TestEngine::Sqlite};
  if (!clusterConninfo().empty()) engines.push_back(TestEngine::Postgres);
  return engines;
}

std::string engineName(TestEngine engine) {
  return engine == TestEngine::Sqlite ? "Sqlite" : "Postgres";
}

std::string postgresConninfo(const std::string& database) {
  // In a libpq connection string the last value of a keyword wins.
  return clusterConninfo() + " dbname=" + database;
}

FreshDatabase::FreshDatabase(TestEngine engine, const std::string& rolePassword)
    : m_engine(engine) {
  if (engine == TestEngine::Sqlite) {
    keptFolders().push_back(std::make_unique<TempDir>());
    m_location = keptFolders().back()->str() + "/db";
    createEmbedded(m_location, rolePassword);
    return;
  }
  static std::atomic<int> counter{0};
  m_pgName = "etq_t_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  admin()->executeScript("CREATE DATABASE " + m_pgName);
  m_location = postgresConninfo(m_pgName);
  auto conn = openPostgres(m_location, "", "");
  createPostgres(*conn, rolePassword, false);
}

FreshDatabase::~FreshDatabase() {
  if (m_pgName.empty()) return;
  try {
    admin()->executeScript("DROP DATABASE IF EXISTS " + m_pgName + " WITH (FORCE)");
  } catch (...) {
    // The cluster goes with the test run anyway.
  }
}

void FreshDatabase::configure(Database& db, const std::string& user) const {
  if (m_engine == TestEngine::Sqlite) {
    db.setDriverName("SQLITE");
    db.setParams(embeddedParams(m_location, user));
  } else {
    db.setDriverName("POSTGRES");
    db.setParams({"CONNINFO=" + m_location});
  }
}

std::string FreshDatabase::user(const std::string& embeddedUser) const {
  return m_engine == TestEngine::Sqlite ? embeddedUser : "postgres";
}

std::string sharedDemoLocation(TestEngine engine, int64_t boxes) {
  if (engine == TestEngine::Sqlite) return DemoFixture::sharedFolder(boxes);
  static std::map<int64_t, std::string> built;
  if (auto it = built.find(boxes); it != built.end()) return it->second;
  const std::string name = "etq_demo_" + std::to_string(boxes);
  auto conn = admin();
  // Test programs run in parallel; the first one builds, under a lock, in a
  // database of another name that becomes the demo only once complete.
  conn->executeScript("SELECT pg_advisory_lock(4711)");
  try {
    if (!databaseExists(*conn, name)) {
      const std::string building = name + "_building_" + std::to_string(getpid());
      conn->executeScript("DROP DATABASE IF EXISTS " + building);
      conn->executeScript("CREATE DATABASE " + building);
      {
        auto target = openPostgres(postgresConninfo(building), "", "");
        createPostgres(*target, kDefaultRolePassword, false);
      }
      {
        Database db("SHARED_DEMO_BUILD");
        db.setDriverName("POSTGRES");
        db.setParams({"CONNINFO=" + postgresConninfo(building)});
        demo::DemoOptions options;
        options.boxes = boxes;
        options.user = "postgres";
        demo::fillDemoDatabase(db, options);
      }
      conn->executeScript("ALTER DATABASE " + building + " RENAME TO " + name);
    }
  } catch (...) {
    conn->executeScript("SELECT pg_advisory_unlock(4711)");
    throw;
  }
  conn->executeScript("SELECT pg_advisory_unlock(4711)");
  return built[boxes] = postgresConninfo(name);
}

void configureSharedDemo(Database& db, TestEngine engine, int64_t boxes) {
  if (engine == TestEngine::Sqlite) {
    db.setDriverName("SQLITE");
    db.setParams(embeddedParams(sharedDemoLocation(engine, boxes)));
  } else {
    db.setDriverName("POSTGRES");
    db.setParams({"CONNINFO=" + sharedDemoLocation(engine, boxes)});
  }
}

}  // namespace etq::test
