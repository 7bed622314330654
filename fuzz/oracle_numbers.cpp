// Numbers as text, as the server writes and reads them: decimal text of
// any shape parses or is refused; the implicit conversion to text never
// passes 40 characters and reads back exactly when nothing had to be cut;
// TO_CHAR with any number format model either refuses the model or prints
// the value rounded to the model's decimals; doubles keep their value.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "engine/oracle/Decimal.h"
#include "engine/oracle/NumberFormat.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

using oracle::Decimal;

bool same(const Decimal& a, const Decimal& b) {
  return a.isNegative() == b.isNegative() && a.integerDigits() == b.integerDigits() &&
         a.fractionDigits() == b.fractionDigits();
}

std::string written(const Decimal& d) {
  return (d.isNegative() ? "-" : "") + d.integerDigits() + "." + d.fractionDigits();
}

void checkNumberText(const Decimal& d, const std::string& input) {
  const std::string text = oracle::numberText(d, '.');
  check(text.size() <= 40, [&] {
    return "'" + escapedBytes(input) + "' converts to " + std::to_string(text.size()) +
           " characters";
  });
  const std::string plain = written(d);
  if (plain.size() > 40) return;  // cut to 40 characters, as the server does
  const auto back = Decimal::parse(text);
  check(back && same(*back, d), [&] {
    return "'" + escapedBytes(input) + "' converts to '" + text + "', which reads back differently";
  });
}

struct Model {
  bool hasDecimal = false;
  char decimalPrinted = 0;
  std::string groupsPrinted;
  int decimals = 0;
};

// What a model prints besides digits, and how many decimals it keeps.
Model modelOf(std::string_view format, char decimalChar, char groupChar) {
  Model m;
  for (char c : format) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((c == '9' || c == '0') && m.hasDecimal) ++m.decimals;
    if (c == 'D' || c == '.') {
      m.hasDecimal = true;
      m.decimalPrinted = c == 'D' ? decimalChar : '.';
    }
    if (c == 'G') m.groupsPrinted += groupChar;
    if (c == ',') m.groupsPrinted += ',';
  }
  return m;
}

// The printed number as plain decimal text, or nothing when its
// characters are ambiguous.
std::optional<std::string> plainOf(const std::string& printed, const Model& m) {
  if (m.hasDecimal && m.groupsPrinted.find(m.decimalPrinted) != std::string::npos)
    return std::nullopt;
  std::string out;
  char sign = 0;
  for (char c : printed) {
    if (c == ' ' || m.groupsPrinted.find(c) != std::string::npos) continue;
    if (c == '+' || c == '-') {
      sign = c;
    } else if (m.hasDecimal && c == m.decimalPrinted) {
      out += '.';
    } else {
      out += c;
    }
  }
  return sign ? sign + out : out;
}

void checkToChar(const Decimal& d, const std::string& format, char decimalChar, char groupChar,
                 const std::string& input) {
  std::string printed;
  try {
    printed = oracle::toCharNumber(d, format, decimalChar, groupChar);
  } catch (const ConversionError&) {
    return;
  }
  if (printed.find('#') != std::string::npos) return;  // too large for the model
  const Model m = modelOf(format, decimalChar, groupChar);
  const auto plain = plainOf(printed, m);
  if (!plain) return;
  const auto back = Decimal::parse(*plain);
  const std::string what = "TO_CHAR(" + escapedBytes(input) + ", '" + escapedBytes(format) +
                           "') gives '" + escapedBytes(printed) + "'";
  check(back.has_value(), [&] { return what + ", which is no number"; });
  check(same(*back, d.rounded(m.decimals)) || (back->isZero() && d.rounded(m.decimals).isZero()),
        [&] { return what + ", which is not " + written(d.rounded(m.decimals)); });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  const double number = in.ConsumeFloatingPoint<double>();
  if (std::isfinite(number)) {
    const double back = Decimal::fromDouble(number).toDouble();
    check(back == number,
          [&] { return std::to_string(number) + " comes back as " + std::to_string(back); });
  }
  const bool comma = in.ConsumeBool();
  const std::string format = in.ConsumeRandomLengthString(32);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const auto parsed = Decimal::parse(text);
  if (!parsed) return 0;
  checkNumberText(*parsed, text);
  checkToChar(*parsed, format, comma ? ',' : '.', comma ? '.' : ',', text);
  return 0;
}
