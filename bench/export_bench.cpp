// Export cost against the bare selection, against the size of the database,
// and peak memory against the number of boxes.
//
//   export_bench [--boxes N] [--growth-boxes M] [--runs R] [--work DIR]
//                [--pg CONNINFO] [--only mixed|widest|growth|memory]...
//
//  - mixed: a demo database of N boxes (default 100000) whose bulk manifest
//    mixes every kind of box; the export of that manifest in each layout is
//    timed against the sqlite3 program (with --pg, psql) writing the bare
//    selection, the same raw columns through the same joins, to a file.
//  - widest: the same over N boxes under one invoice and one manifest,
//    every box with all optional data (the 447-byte records), exported
//    through the invoice and through the manifest.
//  - growth: one manifest of 5 boxes, and one invoice, exported from a
//    database of M small documents' boxes (default 2000) and from one 100
//    times larger; the ratio shows how the cost of one export grows with the
//    database.
//  - memory: the peak resident memory of exports of N/10 and N boxes.
//
// Times are the best of R runs (default 3; growth takes the median of 10 R
// runs, alternating the two databases). The ratio of processor times is
// shown too (on a server, the client's and its backend's, read from /proc:
// the export's against psql's): it suffers less from a busy machine.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "export/BoxSelection.h"
#include "export/Exporter.h"

namespace fs = std::filesystem;
using namespace etq;

namespace {

using bench::Clock;
using bench::median;
using bench::secondsSince;
using bench::Target;

double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// The processor time in a /proc/PID/stat file (of a server's backend on
// this machine, read by the bench or by psql).
double statCpuSeconds(const fs::path& file) {
  std::ifstream in(file);
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) throw std::runtime_error("no process status in " + file.string());
  std::istringstream fields(stat.substr(name + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::atof(field.c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string backendPid(Database& db) {
  Query q(db);
  q.setSql("SELECT pg_backend_pid()");
  q.open();
  return std::to_string(q.field(0).asInteger());
}

// Wall and processor time of one run.
struct Cost {
  double wall = 0;
  double cpu = 0;
};

const char* shapeName(demo::BulkShape shape) {
  switch (shape) {
    case demo::BulkShape::Mixed:
      return "mixed";
    case demo::BulkShape::Widest:
      return "widest";
    case demo::BulkShape::SmallManifests:
      return "small";
  }
  return "?";
}

// Builds a demo database once per work folder (embedded) or per database
// of the server (PostgreSQL); the data are the same for the same options.
class Fixtures {
 public:
  Fixtures(fs::path work, std::string pg) : m_work(std::move(work)), m_pg(std::move(pg)) {}

  Target embedded(demo::BulkShape shape, int64_t boxes) {
    const std::string name = std::string(shapeName(shape)) + "-" + std::to_string(boxes);
    const fs::path dir = m_work / name;
    Target t{false, dir.string()};
    if (fs::exists(dir / "complete")) return t;
    fs::remove_all(dir);
    createEmbedded(dir.string(), kDefaultRolePassword);
    fill(t, shape, boxes);
    std::ofstream(dir / "complete") << "built\n";
    return t;
  }

  Target postgres(demo::BulkShape shape, int64_t boxes) {
    const std::string name =
        std::string("etq_bench_") + shapeName(shape) + "_" + std::to_string(boxes);
    Target t{true, m_pg + " dbname=" + name};
    if (!databaseExists(name) || !filled(t)) {
      run("DROP DATABASE IF EXISTS " + name);
      run("CREATE DATABASE " + name);
      Database db("BENCH_SCHEMA");
      t.configure(db);
      createPostgres(db.connection(), kDefaultRolePassword, true);
      fill(t, shape, boxes);
    }
    return t;
  }

 private:
  static void fill(const Target& t, demo::BulkShape shape, int64_t boxes) {
    std::fprintf(stderr, "building a %s demo database of %lld boxes...\n", shapeName(shape),
                 static_cast<long long>(boxes));
    Database db("BENCH_BUILD");
    t.configure(db);
    demo::DemoOptions options;
    options.boxes = boxes;
    options.bulk = shape;
    demo::fillDemoDatabase(db, options);
  }

  void run(const std::string& sql) {
    Database db("BENCH_ADMIN");
    db.setDriverName("POSTGRES");
    db.setParams({"CONNINFO=" + m_pg});
    Query q(db);
    q.setSql(sql);
    q.execSql();
  }

  bool databaseExists(const std::string& name) {
    Database db("BENCH_ADMIN");
    db.setDriverName("POSTGRES");
    db.setParams({"CONNINFO=" + m_pg});
    Query q(db);
    q.setSql("SELECT COUNT(*) FROM pg_database WHERE datname = :NAME");
    q.paramByName("NAME").setText(name);
    q.open();
    return q.field(0).asInteger() > 0;
  }

  static bool filled(const Target& t) {
    try {
      Database db("BENCH_CHECK");
      t.configure(db);
      Query q(db);
      q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
      q.open();
      return q.field(0).asInteger() > 0;
    } catch (const std::exception&) {
      return false;
    }
  }

  fs::path m_work;
  std::string m_pg;
};

BoxSelection manifest(double key) {
  BoxSelection s;
  s.kind = BoxSelection::Kind::Romaneio;
  s.romaneio = key;
  s.company = 1;
  return s;
}

BoxSelection invoice(double key) {
  BoxSelection s;
  s.kind = BoxSelection::Kind::Nota;
  s.notaKey = key;
  s.company = 1;
  return s;
}

// The key of the invoice of a number in company 1.
double invoiceKey(const Target& target, int64_t number) {
  Database db("BENCH_LOOKUP");
  target.configure(db);
  Query q(db);
  q.setSql(
      "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELOR_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND "
      "NOTA_SAIDA = :N");
  q.paramByName("N").setFloat(static_cast<double>(number));
  q.open();
  if (q.eof()) throw std::runtime_error("no invoice " + std::to_string(number));
  return q.field(0).asFloat();
}

// The statement the export runs for the selection, with its parameter
// values written in, for the sqlite3 and psql programs.
std::string bareSelection(const Target& target, const BoxSelection& selection, LayoutId id) {
  Database db("BENCH_TEXT");
  target.configure(db);
  Query q(db);
  if (layout(id).fromBox127Query())
    setBox127Sql(q.sql());
  else
    setBoxListSql(q.sql());
  applySelection(q, selection);
  std::string sql = q.sql().text();
  for (const Param& p : q.params()) {
    const std::string from = ":" + p.name();
    const std::string to =
        p.value().isText() ? "'" + p.value().asText() + "'" : plainNumberText(p.value().asFloat());
    for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
      sql.replace(at, from.size(), to);
  }
  return sql;
}

Cost runCommand(const std::string& cmd) {
  const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
  const auto start = Clock::now();
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("failed: " + cmd);
  return {secondsSince(start), cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
}

// The script is left in the work folder (baseline-LAYOUT.sql), to profile.
Cost baseline(const Target& target, const fs::path& work, const std::string& selectSql,
              LayoutId id) {
  const fs::path script = work / (std::string("baseline-") + layout(id).key + ".sql");
  std::ofstream out(script);
  if (target.postgres) {
    // psql wants \copy on one line.
    std::string sql = selectSql;
    for (char& c : sql)
      if (c == '\n') c = ' ';
    // The server's share: its backend's processor time around the copy.
    const fs::path before = work / "backend-before", after = work / "backend-after";
    out << "SELECT pg_backend_pid() AS etq_backend \\gset\n\\setenv ETQ_BACKEND :etq_backend\n"
        << "\\! cat /proc/$ETQ_BACKEND/stat > '" << before.string() << "'\n"
        << "\\copy (" << sql << ") TO '" << (work / "baseline.out").string() << "'\n"
        << "\\! cat /proc/$ETQ_BACKEND/stat > '" << after.string() << "'\n";
    out.close();
    Cost cost = runCommand("psql -q -X '" + target.where + "' -f '" + script.string() + "'");
    cost.cpu += statCpuSeconds(after) - statCpuSeconds(before);
    return cost;
  }
  for (const auto& s : embeddedSchemas())
    out << "ATTACH DATABASE '" << (fs::path(target.where) / s.file).string() << "' AS " << s.schema
        << ";\n";
  out << ".mode list\n.output " << (work / "baseline.out").string() << "\n" << selectSql << ";\n";
  out.close();
  return runCommand("sqlite3 '" + (fs::path(target.where) / "main.sqlite").string() + "' < '" +
                    script.string() + "'");
}

struct Timed {
  Cost cost;
  int64_t records;
};

Timed timeExport(Database& db, const fs::path& work, const BoxSelection& selection,
                 LayoutId layout) {
  ExportJob job;
  job.selection = selection;
  job.layout = layout;
  job.path = (work / "export.txt").string();
  // On a server, its backend's processor time counts too.
  const std::string backend = db.driverName() == "POSTGRES" ? backendPid(db) : std::string();
  const fs::path stat = "/proc/" + backend + "/stat";
  const double serverBefore = backend.empty() ? 0 : statCpuSeconds(stat);
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  const auto start = Clock::now();
  const ExportOutcome outcome = runExport(db, job);
  const double server = backend.empty() ? 0 : statCpuSeconds(stat) - serverBefore;
  return {{secondsSince(start), cpuSeconds(RUSAGE_SELF) - cpuBefore + server}, outcome.records};
}

template <typename F>
Cost best(int runs, F f) {
  Cost b{1e9, 1e9};
  for (int i = 0; i < runs; ++i) {
    const Cost c = f();
    b.wall = std::min(b.wall, c.wall);
    b.cpu = std::min(b.cpu, c.cpu);
  }
  return b;
}

void compare(const char* title, const Target& target, const fs::path& work,
             const BoxSelection& selection, int runs) {
  std::printf("\n%s; best of %d runs\n", title, runs);
  std::printf("%-10s %9s %10s %11s %12s %10s %9s\n", "layout", "records", "export s", "baseline s",
              "records/s", "ratio", "cpu ratio");
  Database db("BENCH_EXPORT");
  target.configure(db);
  db.connection();
  for (LayoutId id : {LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127}) {
    int64_t records = 0;
    const Cost exported = best(runs, [&] {
      const Timed t = timeExport(db, work, selection, id);
      records = t.records;
      return t.cost;
    });
    const std::string sql = bareSelection(target, selection, id);
    const Cost base = best(runs, [&] { return baseline(target, work, sql, id); });
    // On a server, both sides count the client's and its backend's time.
    char cpuRatio[16];
    std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", exported.cpu / base.cpu);
    std::printf("%-10s %9lld %10.3f %11.3f %12.0f %10.2f %9s\n", layout(id).key,
                static_cast<long long>(records), exported.wall, base.wall, records / exported.wall,
                exported.wall / base.wall, cpuRatio);
  }
}

void throughput(const char* engine, Fixtures& fixtures, bool postgres, demo::BulkShape shape,
                int64_t boxes, const fs::path& work, int runs) {
  const Target target =
      postgres ? fixtures.postgres(shape, boxes) : fixtures.embedded(shape, boxes);
  char title[200];
  if (shape == demo::BulkShape::Widest) {
    std::snprintf(title, sizeof title,
                  "%s, widest records: export of invoice 200000 (%lld boxes in the database)",
                  engine, static_cast<long long>(boxes));
    compare(title, target, work, invoice(invoiceKey(target, 200000)), runs);
    // The same boxes through the manifest, which reaches the quarters and
    // slaughter records by other joins.
    std::snprintf(title, sizeof title,
                  "%s, widest records: export of manifest %lld (%lld boxes in the database)",
                  engine, static_cast<long long>(demo::kBulkManifest),
                  static_cast<long long>(boxes));
    compare(title, target, work, manifest(demo::kBulkManifest), runs);
  } else {
    std::snprintf(title, sizeof title, "%s, mixed records: export of manifest %lld (%lld boxes)",
                  engine, static_cast<long long>(demo::kBulkManifest),
                  static_cast<long long>(boxes));
    compare(title, target, work, manifest(demo::kBulkManifest), runs);
  }
}

// One small document exported from a database and from one 100 times
// larger, alternating, so both see the same load.
void growth(const char* engine, Fixtures& fixtures, bool postgres, int64_t boxes,
            const fs::path& work, int runs) {
  const auto shape = demo::BulkShape::SmallManifests;
  const Target small = postgres ? fixtures.postgres(shape, boxes) : fixtures.embedded(shape, boxes);
  const Target large =
      postgres ? fixtures.postgres(shape, boxes * 100) : fixtures.embedded(shape, boxes * 100);
  std::printf("\n%s: one small document from %lld and from %lld boxes; median of %d runs\n", engine,
              static_cast<long long>(boxes), static_cast<long long>(boxes * 100), runs * 10);
  std::printf("%-28s %8s %12s %12s %7s %9s\n", "document", "records", "small ms", "large ms",
              "ratio", "cpu ratio");
  Database smallDb("BENCH_SMALL"), largeDb("BENCH_LARGE");
  small.configure(smallDb);
  large.configure(largeDb);
  struct Case {
    const char* name;
    BoxSelection (*selection)(const Target&);
  };
  const Case cases[] = {
      {"manifest of 5 boxes", [](const Target&) { return manifest(demo::kFirstSmallManifest); }},
      {"invoice of 5 boxes", [](const Target& t) { return invoice(invoiceKey(t, 200000)); }},
  };
  for (const Case& c : cases) {
    const BoxSelection inSmall = c.selection(small), inLarge = c.selection(large);
    std::vector<double> wallSmall, wallLarge, cpuSmall, cpuLarge;
    int64_t records = 0;
    for (int i = 0; i < runs * 10; ++i) {
      const Timed s = timeExport(smallDb, work, inSmall, LayoutId::Tessaron);
      const Timed l = timeExport(largeDb, work, inLarge, LayoutId::Tessaron);
      if (s.records != l.records) throw std::runtime_error("the two documents differ");
      records = s.records;
      wallSmall.push_back(s.cost.wall);
      wallLarge.push_back(l.cost.wall);
      cpuSmall.push_back(s.cost.cpu);
      cpuLarge.push_back(l.cost.cpu);
    }
    const double ws = median(wallSmall), wl = median(wallLarge);
    char cpuRatio[16] = "-";
    if (!postgres)
      std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", median(cpuLarge) / median(cpuSmall));
    std::printf("%-28s %8lld %12.2f %12.2f %7.2f %9s\n", c.name, static_cast<long long>(records),
                ws * 1e3, wl * 1e3, wl / ws, cpuRatio);
  }
}

// Peak resident memory (KiB) of a child that opens the database and exports.
long peakMemory(const Target& target, const fs::path& work) {
  return bench::peakMemoryOfChild([&] {
    Database db("BENCH_MEMORY");
    target.configure(db);
    timeExport(db, work, manifest(demo::kBulkManifest), LayoutId::Tessaron);
  });
}

void memory(Fixtures& fixtures, int64_t boxes, const fs::path& work) {
  const long smallPeak = peakMemory(fixtures.embedded(demo::BulkShape::Mixed, boxes / 10), work);
  const long bigPeak = peakMemory(fixtures.embedded(demo::BulkShape::Mixed, boxes), work);
  std::printf("\npeak memory of an export: %lld boxes %ld KiB, %lld boxes %ld KiB, ratio %.2f\n",
              static_cast<long long>(boxes / 10), smallPeak, static_cast<long long>(boxes), bigPeak,
              static_cast<double>(bigPeak) / static_cast<double>(smallPeak));
}

}  // namespace

int main(int argc, char** argv) {
  int64_t boxes = 100000, growthBoxes = 2000;
  int runs = 3;
  fs::path work = fs::temp_directory_path() / "etiquetas-bench";
  std::string pg;
  std::set<std::string> only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--boxes")
      boxes = std::atoll(value.c_str());
    else if (name == "--growth-boxes")
      growthBoxes = std::atoll(value.c_str());
    else if (name == "--runs")
      runs = std::max(1, std::atoi(value.c_str()));
    else if (name == "--work")
      work = value;
    else if (name == "--pg")
      pg = value;
    else if (name == "--only")
      only.insert(value);
    else {
      std::cerr << "export_bench: unknown option " << name << "\n";
      return 2;
    }
  }
  auto wanted = [&](const char* part) { return only.empty() || only.count(part) > 0; };
  fs::create_directories(work);
  try {
    Fixtures fixtures(work, pg);
    for (bool postgres : {false, true}) {
      if (postgres && pg.empty()) continue;
      const char* engine = postgres ? "PostgreSQL" : "embedded";
      if (wanted("mixed"))
        throughput(engine, fixtures, postgres, demo::BulkShape::Mixed, boxes, work, runs);
      if (wanted("widest"))
        throughput(engine, fixtures, postgres, demo::BulkShape::Widest, boxes, work, runs);
      if (wanted("growth")) growth(engine, fixtures, postgres, growthBoxes, work, runs);
    }
    if (wanted("memory")) memory(fixtures, boxes, work);
  } catch (const std::exception& e) {
    std::cerr << "export_bench: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
