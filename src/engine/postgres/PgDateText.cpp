#include "engine/postgres/PgDateText.h"

#include <array>
#include <vector>

#include "base/DateTime.h"

namespace etq {
namespace {

// "HH:MM:SS" at the start of `s`; what may follow is a fraction of a second
// or a time zone, never more digits of the time.
bool readTime(std::string_view s, CivilTime& t) {
  if (!readClockTime(s, t)) return false;
  return s.size() == 8 || s[8] == '.' || s[8] == '+' || s[8] == '-' || s[8] == ' ';
}

int monthOfName(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (name == kMonths[i]) return static_cast<int>(i) + 1;
  return 0;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// "Wed Dec 16 12:53:04 2026 CET" (month first) or "Wed 16 Dec 12:53:04
// 2026 CET" (day first): the Postgres style of a timestamp.
bool readVerbose(std::string_view s, CivilTime& t) {
  const auto w = words(s);
  if (w.size() < 5 || w[0].size() != 3) return false;
  const bool monthFirst = monthOfName(w[1]) != 0;
  t.month = monthOfName(monthFirst ? w[1] : w[2]);
  const std::string_view day = monthFirst ? w[2] : w[1];
  if (t.month == 0 || day.size() != 2 || !readDigits(day, 0, 2, t.day)) return false;
  if (!readTime(w[3], t) || w[4].size() != 4 || !readDigits(w[4], 0, 4, t.year)) return false;
  return w.size() == 5 || (w.size() == 6 && w[5] != "BC");
}

// The ten characters of a numeric date: "2026-12-16", "16/12/2026",
// "12/16/2026", "16.12.2026", "16-12-2026" or "12-16-2026".
bool readNumericDate(std::string_view s, bool dayFirst, CivilTime& t) {
  if (s.size() < 10) return false;
  if (s[4] == '-' && s[7] == '-')
    return readDigits(s, 0, 4, t.year) && readDigits(s, 5, 2, t.month) &&
           readDigits(s, 8, 2, t.day);
  const char sep = s[2];
  if ((sep != '/' && sep != '.' && sep != '-') || s[5] != sep) return false;
  int first = 0, second = 0;
  if (!readDigits(s, 0, 2, first) || !readDigits(s, 3, 2, second) || !readDigits(s, 6, 4, t.year))
    return false;
  // German style is always day first.
  if (dayFirst || sep == '.') {
    t.day = first;
    t.month = second;
  } else {
    t.month = first;
    t.day = second;
  }
  return true;
}

}  // namespace

std::optional<double> parsePgDateTime(std::string_view text, std::string_view dateStyle) {
  const bool dayFirst = dateStyle.find("DMY") != std::string_view::npos;
  if (text.find(" BC") != std::string_view::npos) return std::nullopt;
  CivilTime t;
  if (readNumericDate(text, dayFirst, t)) {
    if (text.size() > 10 && (text[10] != ' ' || !readTime(text.substr(11), t))) return std::nullopt;
  } else if (!readVerbose(text, t)) {
    return std::nullopt;
  }
  if (!isValidDate(t.year, t.month, t.day)) return std::nullopt;
  return toDayCount(t);
}

}  // namespace etq
