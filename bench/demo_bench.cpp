// The time to build a demo database of 100,000 boxes on the embedded
// engine. A wall time on a shared machine varies too much for a test; here
// it is reported, and only a wrong box count fails the run.
//
//   demo_bench [--boxes N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  int64_t boxes = 100000;
  if (argc == 3 && std::string(argv[1]) == "--boxes") boxes = std::atoll(argv[2]);
  char pattern[] = "/tmp/etiquetas-demo-bench.XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("demo_bench: mkdtemp");
    return 1;
  }
  const std::string folder = pattern;
  int status = 0;
  try {
    etq::createEmbedded(folder, "pw");
    etq::Database db("DEMO_BENCH");
    db.setParams({"PATH=" + folder, "USER NAME=VELOR"});
    etq::demo::DemoOptions options;
    options.boxes = boxes;
    const auto start = std::chrono::steady_clock::now();
    etq::demo::fillDemoDatabase(db, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    etq::Query q(db);
    q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
    q.open();
    const int64_t built = q.field(0).asInteger();
    std::printf("demo database of %lld boxes: %.2f s\n", static_cast<long long>(built), seconds);
    if (built != boxes) {
      std::fprintf(stderr, "demo_bench: %lld boxes built, %lld asked for\n",
                   static_cast<long long>(built), static_cast<long long>(boxes));
      status = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_bench: %s\n", e.what());
    status = 1;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return status;
}
