// The report engine over a real query: the first page on screen against
// the whole generation, PDF writing, and peak memory against the rows.
//
//   report_bench [--rows N] [--work DIR] [--runs R] [--pg CONNINFO]
//
// Builds a demo database of N boxes (default 10000) and one of N/10, and
// a report of one detail row per box (a few hundred pages). Then, R times
// (default 3), takes the median of:
//  - the baseline: the query opened and every row read;
//  - the whole generation of the display lists;
//  - the viewer showing its first page (generated and painted), the rest
//    left to the event loop (a first run, which pays the process's
//    one-time costs, is shown apart);
//  - writing every page to a PDF file.
// It prints the times, the ratios (first page / whole generation, goal at
// most 0.1; generation / baseline), PDF pages per second, and, from child
// processes, the peak memory of reading the rows alone and of generating
// and writing the report, for N/10 and N rows, beside the size of the
// display lists. With --pg the database is a PostgreSQL one.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "report/DisplayList.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report_viewer/ReportViewer.h"

namespace fs = std::filesystem;
using namespace etq;

namespace {

using bench::Clock;
using bench::median;
using bench::secondsSince;
using bench::Target;

const char* kBoxes =
    "SELECT L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO, L.PESO, L.DATA_PRODUCAO\n"
    "  FROM VELOR_PCP.LOTE_ENTRADA L\n"
    "  LEFT JOIN VELOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    " ORDER BY L.ID_LOTE_ENTRADA";

Target buildDemo(const fs::path& work, const std::string& pg, int64_t boxes) {
  if (!pg.empty()) {
    Target t{true, pg};
    Database db("BENCH_BUILD_PG");
    t.configure(db);
    createPostgres(db.connection(), kDefaultRolePassword, true);
    demo::fillDemoDatabase(db, demo::DemoOptions{boxes});
    return t;
  }
  const fs::path dir = work / ("demo-" + std::to_string(boxes));
  Target t{false, dir.string()};
  if (fs::exists(dir / "main.sqlite")) return t;
  createEmbedded(dir.string(), kDefaultRolePassword);
  Database db("BENCH_BUILD");
  t.configure(db);
  demo::fillDemoDatabase(db, demo::DemoOptions{boxes});
  return t;
}

ReportFont arial(double size, bool bold = false) { return ReportFont{"Arial", size, bold}; }

// One row per box, the description wrapped, a header and a footer with
// the page number: the shape of the module's listing reports.
Report boxReport(Query& rows) {
  Report r;
  r.paperSize = QSizeF(210.079, 296.863);
  r.margins = PageMargins{6.35, 6.35, 6.35, 19.05};
  r.header = Band(20);
  r.header.addLabel("Caixas expedidas", 60, 4, 137, arial(14, true), TextAlign::Right);
  r.header.addHorizontalLine(0, 12, 197, 0.75);
  const std::pair<const char*, double> titles[] = {
      {"Caixa", 0}, {"Produto", 40}, {"Descrição", 62}, {"Peso", 150}, {"Produção", 172}};
  for (const auto& [title, left] : titles) r.header.addLabel(title, left, 14, 25, arial(8, true));
  r.header.addHorizontalLine(0, 19, 197, 0.75);
  Band& d = r.addDetail(3.704);
  d.addField("NUMERO_CAIXA", 0, 0, 38, arial(8));
  d.addField("CODIGO_PRODUTO", 40, 0, 20, arial(8));
  d.addMemo("DESCRICAO", 62, 0, 85, arial(8));
  d.addField("PESO", 150, 0, 18, arial(8), TextAlign::Right);
  d.addField("DATA_PRODUCAO", 172, 0, 25, arial(8));
  r.footer = Band(5);
  r.footer.addHorizontalLine(0, 0, 197, 0.75);
  r.footer.addLabel("Emissão:", 130, 0.5, 15, arial(8));
  r.footer.addSystemText(SystemVariable::PrintDate, 145, 0.5, 20, arial(8));
  r.footer.addLabel("Pag.:", 175, 0.5, 10, arial(8));
  r.footer.addSystemText(SystemVariable::PageNumber, 195, 0.5, 2, arial(8), TextAlign::Right);
  r.pipeline = &rows;
  return r;
}

// Bytes the display lists hold: their items and the texts' characters.
size_t displayListBytes(const PageList& pages) {
  size_t bytes = 0;
  for (int p = 0; p < pages.pageCount(); ++p) {
    const Page& page = pages.page(p);
    bytes += page.items.capacity() * sizeof(DrawItem);
    for (const DrawItem& item : page.items)
      if (const auto* run = std::get_if<TextRun>(&item))
        bytes += 32 + static_cast<size_t>(run->text.capacity()) * 2;
  }
  return bytes;
}

double readRows(Database& db) {
  Query q(db);
  q.setUniDirectional(true);
  q.setSql(kBoxes);
  const auto start = Clock::now();
  q.open();
  int64_t n = 0;
  for (; !q.eof(); q.next()) ++n;
  if (n == 0) throw std::runtime_error("the query has no rows");
  return secondsSince(start);
}

struct Run {
  double baseline = 0, whole = 0, firstPage = 0, pdf = 0;
  int pages = 0, pagesAtFirstShow = 0;
};

Run measure(Database& db, const fs::path& work) {
  Run run;
  run.baseline = readRows(db);

  Query rows(db);
  rows.setUniDirectional(true);
  rows.setSql(kBoxes);
  Report report = boxReport(rows);
  auto start = Clock::now();
  auto pages = generateReport(report);
  run.whole = secondsSince(start);
  run.pages = pages->pageCount();

  start = Clock::now();
  writePdf(*pages, QString::fromStdString((work / "bench.pdf").string()), "Report");
  run.pdf = secondsSince(start);

  ReportViewer viewer;
  viewer.resize(1000, 800);
  viewer.show();
  viewer.setReport(&report);
  start = Clock::now();
  viewer.generate();
  viewer.viewport()->grab();  // painted: the user sees the first page
  run.firstPage = secondsSince(start);
  run.pagesAtFirstShow = viewer.pageCount();
  viewer.setReport(nullptr);
  return run;
}

// The child process of a memory measurement: reads the rows alone, or
// generates the report and writes its PDF; prints the display lists' size.
int memoryChild(const Target& target, const fs::path& work, bool report) {
  Database db("Data_Base");
  target.configure(db);
  if (!report) {
    readRows(db);
    std::printf("0 0\n");
    return 0;
  }
  Query rows(db);
  rows.setUniDirectional(true);
  rows.setSql(kBoxes);
  Report r = boxReport(rows);
  auto pages = generateReport(r);
  writePdf(*pages, QString::fromStdString((work / "memory.pdf").string()), "Report");
  std::printf("%zu %d\n", displayListBytes(*pages), pages->pageCount());
  return 0;
}

struct Memory {
  long peakKiB = 0;
  size_t listBytes = 0;
  int pages = 0;
};

Memory childMemory(const char* self, const Target& target, const fs::path& work, bool report) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    setenv("ETQ_REPORT_BENCH_CHILD", "1", 1);
    const std::string mode = report ? "report" : "rows";
    execl(self, self, "--child", mode.c_str(), target.postgres ? "pg" : "sqlite",
          target.where.c_str(), work.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char buffer[128] = {};
  const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("memory child failed");
  Memory m;
  m.peakKiB = usage.ru_maxrss;
  std::sscanf(buffer, "%zu %d", &m.listBytes, &m.pages);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A child never measures on its own: it would start children in turn.
  const bool child = std::getenv("ETQ_REPORT_BENCH_CHILD") != nullptr;
  if (child && (argc != 6 || std::string(argv[1]) != "--child")) return 2;
  if (child) {
    QGuiApplication app(argc, argv);
    try {
      return memoryChild(Target{std::string(argv[3]) == "pg", argv[4]}, argv[5],
                         std::string(argv[2]) == "report");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "report_bench child: %s\n", e.what());
      return 1;
    }
  }
  int64_t rows = 10000;
  int runs = 3;
  fs::path work;
  std::string pg;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--rows")
      rows = std::atoll(argv[i + 1]);
    else if (arg == "--work")
      work = argv[i + 1];
    else if (arg == "--runs")
      runs = std::max(1, std::atoi(argv[i + 1]));
    else if (arg == "--pg")
      pg = argv[i + 1];
  }
  QApplication app(argc, argv);
  const bool ownWork = work.empty();
  if (ownWork) work = fs::temp_directory_path() / ("report_bench_" + std::to_string(getpid()));
  fs::create_directories(work);
  int code = 0;
  const char* self = "/proc/self/exe";
  try {
    // The small database first: on PostgreSQL one database holds one demo.
    std::vector<std::pair<Memory, Memory>> memory;
    const Target small = buildDemo(work, pg, rows / 10);
    memory.emplace_back(childMemory(self, small, work, false),
                        childMemory(self, small, work, true));
    const Target large = buildDemo(work, pg, rows);
    memory.emplace_back(childMemory(self, large, work, false),
                        childMemory(self, large, work, true));

    std::vector<double> baseline, whole, first, pdf;
    Run last;
    Database db("Data_Base");
    large.configure(db);
    readRows(db);  // warms the file cache for every measurement alike
    // The process's first showing pays its one-time costs (Qt's plugins,
    // the fonts opened at the screen's resolution, their first glyphs):
    // shown apart, not in the medians.
    const Run cold = measure(db, work);
    for (int i = 0; i < runs; ++i) {
      last = measure(db, work);
      baseline.push_back(last.baseline);
      whole.push_back(last.whole);
      first.push_back(last.firstPage);
      pdf.push_back(last.pdf);
    }
    const double w = median(whole);
    std::printf("engine:                           %s\n", pg.empty() ? "embedded" : "PostgreSQL");
    std::printf("detail rows:                      %lld (%d pages), median of %d runs\n",
                static_cast<long long>(rows), last.pages, runs);
    std::printf("baseline, open + read every row:  %.4f s\n", median(baseline));
    std::printf("whole generation:                 %.4f s  ratio to baseline %.2f\n", w,
                w / median(baseline));
    std::printf(
        "first page on screen:             %.4f s  ratio to whole generation %.4f"
        " (goal <= 0.1; %d page(s) made)\n",
        median(first), median(first) / w, last.pagesAtFirstShow);
    std::printf("first page, the process's first:  %.4f s  (generation %.4f s)\n", cold.firstPage,
                cold.whole);
    std::printf(
        "PDF of every page:                %.4f s  %.0f pages/s  ratio to generation %.2f\n",
        median(pdf), last.pages / median(pdf), median(pdf) / w);
    std::printf("\npeak memory (KiB)   rows only  report+PDF    growth  display lists\n");
    const int64_t counts[] = {rows / 10, rows};
    for (size_t i = 0; i < memory.size(); ++i) {
      const auto& [bare, full] = memory[i];
      std::printf("%6lld rows %12ld %11ld %9ld %9zu KiB (%d pages)\n",
                  static_cast<long long>(counts[i]), bare.peakKiB, full.peakKiB,
                  full.peakKiB - bare.peakKiB, full.listBytes / 1024, full.pages);
    }
    if (median(first) / w > 0.1) code = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "report_bench: %s\n", e.what());
    code = 1;
  }
  if (ownWork) fs::remove_all(work);
  return code;
}
