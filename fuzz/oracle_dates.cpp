// Dates as text: TO_CHAR and TO_DATE take any format model and any text
// without harm; a date written by a model that fixes every field reads
// back as the same second; the storage form "YYYY-MM-DD HH:MM:SS" reads
// back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/oracle/DateFormat.h"
#include "engine/oracle/DateModel.h"
#include "engine/oracle/ToDate.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

using oracle::DateElement;

// Whether text written by the model says every field of a date and time,
// each in a fixed width, so that reading it back cannot guess.
bool fixesEverything(const std::vector<oracle::DateToken>& tokens) {
  bool year = false, month = false, day = false, hour = false, meridian = false, hour12 = false,
       minute = false, second = false;
  for (const auto& t : tokens) {
    switch (t.element) {
      case DateElement::FillMode:
        return false;
      case DateElement::Year4:
      case DateElement::RoundYear4:
        year = true;
        break;
      case DateElement::Month:
      case DateElement::MonthAbbr:
      case DateElement::MonthName:
        month = true;
        break;
      case DateElement::Day:
        day = true;
        break;
      case DateElement::Hour24:
        hour = true;
        break;
      case DateElement::Hour12:
        hour12 = true;
        break;
      case DateElement::Meridian:
      case DateElement::MeridianDots:
        meridian = true;
        break;
      case DateElement::Minute:
        minute = true;
        break;
      case DateElement::Second:
        second = true;
        break;
      default:
        break;
    }
  }
  return year && month && day && (hour || (hour12 && meridian)) && minute && second;
}

std::string moment(double dayCount) { return formatIsoDateTime(dayCount); }

void roundTrip(double dayCount, const std::string& format, int currentYear, int currentMonth) {
  std::vector<oracle::DateToken> tokens;
  std::string text;
  try {
    tokens = oracle::parseDateModel(format);
    text = oracle::toCharDate(dayCount, format);
  } catch (const ConversionError&) {
    return;
  }
  if (!fixesEverything(tokens)) return;
  std::optional<double> back;
  try {
    back = oracle::detail::toDate(text, format, currentYear, currentMonth);
  } catch (const ConversionError&) {
    return;  // a model TO_CHAR takes and TO_DATE refuses (an element twice)
  }
  const std::string what =
      moment(dayCount) + " as '" + escapedBytes(format) + "' gives '" + escapedBytes(text) + "'";
  check(back.has_value(), [&] { return what + ", which does not read back"; });
  check(moment(*back) == moment(dayCount),
        [&] { return what + ", which reads back as " + moment(*back); });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  const int currentYear = in.ConsumeIntegralInRange(1950, 2100);
  const int currentMonth = in.ConsumeIntegralInRange(1, 12);
  // A moment of Oracle's range, to the second, or any double at all.
  const double dayCount =
      in.ConsumeBool() ? static_cast<double>(in.ConsumeIntegralInRange<int64_t>(
                             dayCountOf(1, 1, 1) * 86400, dayCountOf(10000, 1, 1) * 86400 - 1)) /
                             86400.0
                       : in.ConsumeFloatingPoint<double>();
  const std::string format = in.ConsumeRandomLengthString(40);
  const std::string text = in.ConsumeRemainingBytesAsString();

  try {
    oracle::toCharDate(dayCount, format);
  } catch (const ConversionError&) {
  }
  try {
    if (const auto read = oracle::detail::toDate(text, format, currentYear, currentMonth)) {
      const CivilTime t = toCivil(*read);
      check(t.year >= 1 && t.year <= 9999, [&] {
        return "'" + escapedBytes(text) + "' as '" + escapedBytes(format) + "' is out of range";
      });
    }
  } catch (const ConversionError&) {
  }
  const double first = static_cast<double>(dayCountOf(1, 1, 1));
  const double last = static_cast<double>(dayCountOf(10000, 1, 1)) - 1.0 / 86400;
  if (dayCount >= first && dayCount < last) roundTrip(dayCount, format, currentYear, currentMonth);
  if (const auto stored = parseIsoDateTime(text))
    check(parseIsoDateTime(formatIsoDateTime(*stored)) == stored,
          [&] { return "'" + escapedBytes(text) + "' does not read back as itself"; });
  return 0;
}
