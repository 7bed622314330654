#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace etq {
class Database;
}

// What every bench needs: clocks, medians, where its database is, and the
// peak memory of a piece of work run alone.
namespace etq::bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// The middle value; the mean of the two middle ones for an even count.
double median(std::vector<double> values);

// Where a fixture's database is: a folder, or a PostgreSQL database.
struct Target {
  bool postgres = false;
  std::string where;
  void configure(Database& db) const;
};

// Peak resident memory (KiB) of a child process that runs `work`; throws
// when the child fails.
long peakMemoryOfChild(const std::function<void()>& work);

}  // namespace etq::bench
