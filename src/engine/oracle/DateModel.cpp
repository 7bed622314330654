#include "engine/oracle/DateModel.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/Errors.h"

namespace etq::oracle {
namespace {

struct ElementName {
  std::string_view name;
  DateElement element;
};

// Longer names before their prefixes.
constexpr std::array<ElementName, 22> kDateElements = {{
    {"FM", DateElement::FillMode},
    {"HH24", DateElement::Hour24},
    {"HH12", DateElement::Hour12},
    {"HH", DateElement::Hour12},
    {"MONTH", DateElement::MonthName},
    {"MON", DateElement::MonthAbbr},
    {"MM", DateElement::Month},
    {"MI", DateElement::Minute},
    {"DAY", DateElement::DayName},
    {"DY", DateElement::DayAbbr},
    {"DD", DateElement::Day},
    {"YYYY", DateElement::Year4},
    {"YYY", DateElement::Year3},
    {"YY", DateElement::Year2},
    {"Y", DateElement::Year1},
    {"RRRR", DateElement::RoundYear4},
    {"RR", DateElement::RoundYear2},
    {"SS", DateElement::Second},
    {"A.M.", DateElement::MeridianDots},
    {"P.M.", DateElement::MeridianDots},
    {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},
}};

constexpr std::string_view kDatePunctuation = " /-,.;:";

}  // namespace

std::vector<DateToken> parseDateModel(std::string_view format) {
  std::vector<DateToken> tokens;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '"') {
      const size_t close = format.find('"', i + 1);
      if (close == std::string_view::npos) {
        throw ConversionError("Unterminated literal in date format '" + std::string(format) + "'");
      }
      tokens.push_back({DateElement::Quoted, std::string(format.substr(i + 1, close - i - 1))});
      i = close + 1;
      continue;
    }
    const auto match =
        std::find_if(kDateElements.begin(), kDateElements.end(),
                     [&](const ElementName& e) { return startsWithNoCase(format, i, e.name); });
    if (match != kDateElements.end()) {
      tokens.push_back({match->element, std::string(format.substr(i, match->name.size()))});
      i += match->name.size();
    } else if (kDatePunctuation.find(format[i]) != std::string_view::npos) {
      tokens.push_back({DateElement::Punctuation, std::string(1, format[i])});
      ++i;
    } else {
      throw ConversionError("Unsupported date format '" + std::string(format) + "'");
    }
  }
  return tokens;
}

}  // namespace etq::oracle
