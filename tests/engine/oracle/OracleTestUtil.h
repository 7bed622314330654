#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/oracle/Decimal.h"
#include "engine/oracle/OracleText.h"

namespace etq::oracle {

inline const Text kNull = std::nullopt;

inline Decimal dec(const char* s) {
  const std::optional<Decimal> d = Decimal::parse(s);
  EXPECT_TRUE(d.has_value()) << s;
  return d.value_or(Decimal());
}

// Day count (days since 30 Dec 1899) from the standard library's calendar,
// not from the one under test.
inline double dayCount(int y, unsigned m, unsigned d, int hh = 0, int mi = 0, int ss = 0) {
  using namespace std::chrono;
  const auto days = sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + 25569;
  return static_cast<double>(days) + (hh * 3600 + mi * 60 + ss) / 86400.0;
}

}  // namespace etq::oracle
