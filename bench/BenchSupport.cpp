/*
 * Shared bench helpers: steady-clock seconds, medians, pointing a Database at an embedded folder
 * or a PostgreSQL server, and a child's peak memory. A forked child runs the work, and the parent
 * reads the child's resource usage.
 */
#include "BenchSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/Database.h"

namespace etq::bench {

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // Sorted {1, 2, 3, 9} gives n = 4, so the result is (2 + 3) / 2 = 2.5.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Target::configure(Database& db) const {
  db.setDriverName(postgres ? "POSTGRES" : "SQLITE");
  db.setParams({(postgres ? "CONNINFO=" : "PATH=") + where});
}

long peakMemoryOfChild(const std::function<void()>& work) {
  // Unflushed output would be written twice, once by each process.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      _exit(1);
    }
    // _exit skips atexit handlers and static destructors inherited from the parent.
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports only this child's usage, so ru_maxrss is the child's own peak.
  wait4(pid, &status, 0, &usage);
  // A signal or a nonzero exit, including the caught exception's 1, becomes an exception here.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
  return usage.ru_maxrss;
}

}  // namespace etq::bench
