// The box list of the export window as a workbook, against the export of
// the same boxes to a SisAtak text file in the same run; peak memory of the
// workbook against the number of rows; and the printed list as a PDF.
//
//   boxlist_bench [--boxes N] [--runs R] [--work DIR] [--pg CONNINFO] [--pdf 0|1]
//                 [--largest M]
//
// On a demo database of N boxes (default 100000; the same fixture as
// export_bench's "mixed" one, kept in --work, default /tmp/etiquetas-bench),
// the bulk manifest's box list is written R times (default 3) to an xlsx
// file and exported R times in the Tessaron layout; the best of each is
// compared (goal: the workbook at most 2 times the text export), with the
// cells written per second. With --pdf 1 (the default) the printed list of
// the same boxes is written R times as a PDF, against the same text export
// (goal: at most 3 times, at least 500 pages per second). With --pg all of
// this runs on that PostgreSQL server as well. Child processes then
// measure the peak resident memory of the workbook and of the printed list
// for N/10, N and M boxes (default 11 N, more rows than a worksheet holds;
// goal: constant).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "boxlist/BoxListColumns.h"
#include "boxlist/BoxListReport.h"
#include "demo/DemoDatabase.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "export/BoxSelection.h"
#include "export/Exporter.h"
#include "report/DisplayList.h"
#include "report/FieldText.h"
#include "report/PdfOutput.h"
#include "report/ReportGenerator.h"
#include "xlsx/QueryWorkbook.h"

namespace fs = std::filesystem;
using namespace etq;

namespace {

using bench::Clock;
using bench::peakMemoryOfChild;
using bench::secondsSince;
using bench::Target;

struct Cost {
  double wall = 0;
  double cpu = 0;
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

Cost measure(const std::function<void()>& work) {
  const double cpuBefore = cpuSeconds();
  const auto start = Clock::now();
  work();
  return {secondsSince(start), cpuSeconds() - cpuBefore};
}

Cost best(int runs, const std::function<void()>& work) {
  Cost b{1e9, 1e9};
  for (int i = 0; i < runs; ++i) {
    const Cost c = measure(work);
    b.wall = std::min(b.wall, c.wall);
    b.cpu = std::min(b.cpu, c.cpu);
  }
  return b;
}

void fill(const Target& t, int64_t boxes) {
  std::fprintf(stderr, "building a mixed demo database of %lld boxes...\n",
               static_cast<long long>(boxes));
  Database db("BENCH_BUILD");
  t.configure(db);
  demo::DemoOptions options;
  options.boxes = boxes;
  options.bulk = demo::BulkShape::Mixed;
  demo::fillDemoDatabase(db, options);
}

// The same folder export_bench builds, so the two share it.
Target embedded(const fs::path& work, int64_t boxes) {
  const fs::path dir = work / ("mixed-" + std::to_string(boxes));
  Target t{false, dir.string()};
  if (fs::exists(dir / "complete")) return t;
  fs::remove_all(dir);
  createEmbedded(dir.string(), kDefaultRolePassword);
  fill(t, boxes);
  std::ofstream(dir / "complete") << "built\n";
  return t;
}

Target postgres(const std::string& server, int64_t boxes) {
  const std::string name = "etq_bench_mixed_" + std::to_string(boxes);
  Target t{true, server + " dbname=" + name};
  try {
    Database db("BENCH_CHECK");
    t.configure(db);
    Query q(db);
    q.setSql("SELECT COUNT(*) FROM VELOR_PCP.LOTE_ENTRADA");
    q.open();
    if (q.field(0).asInteger() > 0) return t;
  } catch (const std::exception&) {
  }
  Database admin("BENCH_ADMIN");
  admin.setDriverName("POSTGRES");
  admin.setParams({"CONNINFO=" + server});
  Query q(admin);
  q.setSql("DROP DATABASE IF EXISTS " + name);
  q.execSql();
  q.setSql("CREATE DATABASE " + name);
  q.execSql();
  Database db("BENCH_SCHEMA");
  t.configure(db);
  createPostgres(db.connection(), kDefaultRolePassword, true);
  fill(t, boxes);
  return t;
}

BoxSelection bulkManifest() {
  BoxSelection s;
  s.company = 1;
  s.romaneio = static_cast<double>(demo::kBulkManifest);
  return s;
}

int64_t writeWorkbook(Database& db, const fs::path& path) {
  Query rows(db);
  prepareBoxList(rows, bulkManifest());
  return writeQueryWorkbook(rows, sheetFieldsOf(boxListColumns()), path.string());
}

int64_t exportText(Database& db, const fs::path& path) {
  ExportJob job;
  job.selection = bulkManifest();
  job.layout = LayoutId::Tessaron;
  job.path = path.string();
  return runExport(db, job).records;
}

// The workbook and the text export of the bulk manifest; returns the text
// export's cost, which the printed list is held against.
Cost compare(const char* engine, const Target& target, const fs::path& work, int runs) {
  Database db("BENCH_BOXLIST");
  target.configure(db);
  db.connection();
  int64_t rows = 0, records = 0;
  const Cost sheet = best(runs, [&] { rows = writeWorkbook(db, work / "boxes.xlsx"); });
  const Cost text = best(runs, [&] { records = exportText(db, work / "export.txt"); });
  if (rows != records) throw std::runtime_error("the two lists differ");
  const double cells = static_cast<double>(rows) * static_cast<double>(boxListColumns().size());
  std::printf("\n%s: the box list of manifest %lld; best of %d runs\n", engine,
              static_cast<long long>(demo::kBulkManifest), runs);
  std::printf("%-22s %8s %9s %9s %14s\n", "", "rows", "wall s", "cpu s", "cells/s");
  std::printf("%-22s %8lld %9.3f %9.3f %14.0f\n", "xlsx (box list)", static_cast<long long>(rows),
              sheet.wall, sheet.cpu, cells / sheet.wall);
  std::printf("%-22s %8lld %9.3f %9.3f %14s\n", "text export (Tessaron)",
              static_cast<long long>(records), text.wall, text.cpu, "-");
  std::printf("ratio xlsx / text export: wall %.2f, cpu %.2f (goal: at most 2)\n",
              sheet.wall / text.wall, sheet.cpu / text.cpu);
  return text;
}

// What one printed list cost, written by a child process of its own (it
// needs a GUI application, and its peak memory is its own).
struct Printed {
  int pages = 0;
  Cost cost;
  long peakKiB = 0;
};

Printed printList(const Target& target, const fs::path& work) {
  const fs::path report = work / "pdf-report.txt";
  Printed printed;
  printed.peakKiB = peakMemoryOfChild([&] {
    static int argc = 1;
    static char name[] = "boxlist_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    Database db("BENCH_PDF");
    target.configure(db);
    Query rows(db);
    prepareBoxList(rows, bulkManifest());
    int pages = 0;
    const Cost cost = measure([&] {
      Report r = boxListReport(rows, boxListColumns(), boxListHeading(db, bulkManifest()),
                               [](const Value& v, const QString&) { return defaultFieldText(v); });
      pages = writeReportPdf(r, QString::fromStdString((work / "boxes.pdf").string()));
    });
    std::ofstream(report) << pages << " " << cost.wall << " " << cost.cpu << "\n";
  });
  std::ifstream(report) >> printed.pages >> printed.cost.wall >> printed.cost.cpu;
  return printed;
}

// The printed list of the same boxes against their text export.
void printedList(const char* engine, const Target& target, const fs::path& work, int runs,
                 const Cost& text) {
  Printed bestRun;
  for (int i = 0; i < runs; ++i) {
    const Printed p = printList(target, work);
    if (i == 0 || p.cost.wall < bestRun.cost.wall) bestRun = p;
  }
  std::printf("printed list (PDF): %d pages in %.3f s wall, %.3f s cpu, %.0f pages/s\n",
              bestRun.pages, bestRun.cost.wall, bestRun.cost.cpu,
              bestRun.pages / bestRun.cost.wall);
  std::printf("ratio PDF / text export (%s): wall %.2f, cpu %.2f (goal: at most 3; 500 pages/s)\n",
              engine, bestRun.cost.wall / text.wall, bestRun.cost.cpu / text.cpu);
}

// Peak memory of the workbook and of the printed list for three sizes.
void memory(const fs::path& work, const std::vector<int64_t>& sizes) {
  std::printf("\npeak memory (KiB)   %12s %12s %8s\n", "workbook", "printed list", "pages");
  long firstSheet = 0, firstPdf = 0;
  for (int64_t n : sizes) {
    const Target t = embedded(work, n);
    const long sheet = peakMemoryOfChild([&] {
      Database db("BENCH_MEMORY");
      t.configure(db);
      writeWorkbook(db, work / "memory.xlsx");
    });
    const Printed pdf = printList(t, work);
    if (firstSheet == 0) {
      firstSheet = sheet;
      firstPdf = pdf.peakKiB;
    }
    std::printf("%9lld boxes     %12ld %12ld %8d   ratio to the first: %.2f, %.2f\n",
                static_cast<long long>(n), sheet, pdf.peakKiB, pdf.pages,
                static_cast<double>(sheet) / static_cast<double>(firstSheet),
                static_cast<double>(pdf.peakKiB) / static_cast<double>(firstPdf));
  }
  std::printf(
      "(goal: the printed list at the largest size within 1.2 times the smallest, "
      "under 64 MiB; the workbook as at the middle size)\n");
}

}  // namespace

int main(int argc, char** argv) {
  int64_t boxes = 100000;
  int runs = 3;
  bool pdf = true;
  int64_t largest = 0;
  fs::path work = fs::temp_directory_path() / "etiquetas-bench";
  std::string pg;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--boxes")
      boxes = std::max<int64_t>(100, std::atoll(value.c_str()));
    else if (name == "--runs")
      runs = std::max(1, std::atoi(value.c_str()));
    else if (name == "--work")
      work = value;
    else if (name == "--pg")
      pg = value;
    else if (name == "--pdf")
      pdf = value != "0";
    else if (name == "--largest")
      largest = std::atoll(value.c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", name.c_str());
      return 2;
    }
  }
  try {
    fs::create_directories(work);
    const Target local = embedded(work, boxes);
    const Cost localText = compare("embedded", local, work, runs);
    if (pdf) printedList("embedded", local, work, runs, localText);
    if (!pg.empty()) {
      const Target server = postgres(pg, boxes);
      const Cost serverText = compare("PostgreSQL", server, work, runs);
      if (pdf) printedList("PostgreSQL", server, work, runs, serverText);
    }
    memory(work, {boxes / 10, boxes, largest > 0 ? largest : boxes * 11});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "boxlist_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
