// The search dialog's first screen against reading the whole result.
//
//   search_bench [--rows N] [--work DIR] [--runs R]
//
// Builds an embedded database with one table of N rows (default 100000),
// then, R times (default 3), takes the median of:
//  - the baseline: a Query opening the caller's SELECT and reading every row;
//  - TF_PesquisaGlobal5 opening over the same SELECT until its first screen
//    of rows is painted;
//  - a search in the open dialog ("Contendo" a digit, which most rows
//    match) until its first screen is painted.
// Prints the times, their ratios to the baseline, and how many rows the
// dialog had fetched; fails when the dialog read every row. Runs offscreen;
// the dialog is closed from a timer, so it cannot hang.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/ModuleApplication.h"
#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "search/PesquisaGlobal5.h"

namespace fs = std::filesystem;
using namespace etq;

namespace {

using bench::Clock;
using bench::median;
using bench::secondsSince;

const char* kSelect =
    "SELECT ID \"Codigo\", NOME \"Nome\", CIDADE \"Cidade\", VALOR \"Valor\" "
    "FROM VELOR.BENCH_CLIENTES";

void buildTable(Database& db, int64_t rows) {
  Query q(db);
  q.setSql(
      "CREATE TABLE VELOR.BENCH_CLIENTES (ID NUMERIC, NOME VARCHAR(60), CIDADE VARCHAR(40), "
      "VALOR NUMERIC)");
  q.execSql();
  q.setSql(
      "INSERT INTO VELOR.BENCH_CLIENTES "
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
      std::to_string(rows) + ") SELECT I, 'CLIENTE ' || I, 'CIDADE ' || (I % 97), I * 1.5 FROM N");
  q.execSql();
}

double readEverything() {
  Query q("Data_Base");
  q.setSql(kSelect);
  const auto start = Clock::now();
  q.open();
  int64_t n = 0;
  while (!q.eof()) {
    ++n;
    q.next();
  }
  const double t = secondsSince(start);
  if (n == 0) throw std::runtime_error("the table is empty");
  return t;
}

// Runs events until the grid has rows past the bottom of its viewport (or
// has every row), then paints the dialog: the user sees the first screen.
void waitForFirstScreen(TF_PesquisaGlobal5& d) {
  QElapsedTimer limit;
  limit.start();
  for (;;) {
    QApplication::processEvents();
    const QAbstractItemModel* m = d.DBGrid1->model();
    const int rows = m->rowCount();
    const bool full = rows > 0 && d.DBGrid1->visualRect(m->index(rows - 1, 0)).top() >=
                                      d.DBGrid1->viewport()->height();
    if (full || !m->canFetchMore(QModelIndex()) || limit.elapsed() > 30000) break;
  }
  d.grab();
}

struct DialogRun {
  double open = 0, search = 0;
  int64_t fetchedAfterOpen = 0, fetchedAfterSearch = 0, shownAfterSearch = 0;
};

DialogRun runDialog(TF_PesquisaGlobal5& d) {
  DialogRun r;
  d.Word_Search->clear();
  const auto start = Clock::now();
  QTimer::singleShot(0, &d, [&] {
    waitForFirstScreen(d);
    r.open = secondsSince(start);
    r.fetchedAfterOpen = d.Query.fetchedCount();
    d.Word_Search->setText("1");
    const auto searchStart = Clock::now();
    guardEventHandler([&] { d.B_LocalizaClick(); });  // several rows: ends silently
    waitForFirstScreen(d);
    r.search = secondsSince(searchStart);
    r.fetchedAfterSearch = d.Query.fetchedCount();
    r.shownAfterSearch = d.DBGrid1->model()->rowCount();
    d.reject();
  });
  QTimer::singleShot(120000, &d, [&] { d.reject(); });  // never hang
  d.Open(kSelect, 1, 2, 3, pgStyle::pgWordSearch, "");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int64_t rows = 100000;
  int runs = 3;
  fs::path work;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--rows")
      rows = std::atoll(argv[i + 1]);
    else if (arg == "--work")
      work = argv[i + 1];
    else if (arg == "--runs")
      runs = std::max(1, std::atoi(argv[i + 1]));
  }
  QApplication app(argc, argv);
  const bool ownWork = work.empty();
  if (ownWork) work = fs::temp_directory_path() / ("search_bench_" + std::to_string(getpid()));
  const fs::path folder = work / ("rows-" + std::to_string(rows));
  try {
    Database db("Data_Base");
    db.setDriverName("SQLITE");
    db.setParams({"PATH=" + folder.string()});
    if (!fs::exists(folder / "main.sqlite")) {
      createEmbedded(folder.string(), kDefaultRolePassword);
      buildTable(db, rows);
    }
    std::vector<double> baseline, open, search;
    DialogRun last;
    TF_PesquisaGlobal5 dialog;
    readEverything();  // warms the file cache for every measurement alike
    for (int i = 0; i < runs; ++i) {
      baseline.push_back(readEverything());
      last = runDialog(dialog);
      open.push_back(last.open);
      search.push_back(last.search);
    }
    const double base = median(baseline);
    std::printf("rows in the result:                 %lld\n", static_cast<long long>(rows));
    std::printf("baseline, open + read every row:    %.4f s\n", base);
    std::printf("dialog open to first screen:        %.4f s  ratio %.4f  fetched %lld rows\n",
                median(open), median(open) / base, static_cast<long long>(last.fetchedAfterOpen));
    std::printf(
        "search to first screen:             %.4f s  ratio %.4f  fetched %lld rows"
        " (%lld in the grid)\n",
        median(search), median(search) / base, static_cast<long long>(last.fetchedAfterSearch),
        static_cast<long long>(last.shownAfterSearch));
    if (ownWork) fs::remove_all(work);
    if (last.fetchedAfterOpen >= rows || last.fetchedAfterSearch >= rows) {
      std::fprintf(stderr, "the dialog read every row before showing the first screen\n");
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "search_bench: %s\n", e.what());
    if (ownWork) fs::remove_all(work);
    return 1;
  }
  return 0;
}
