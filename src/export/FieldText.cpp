/*
 * Renders Values as the text the server's expressions give, where Text is Null or a non-empty
 * string. Most appenders try a quick path first, for text, whole counts or civil dates. Other
 * values go through the oracle:: emulation of TO_CHAR, LPAD, SUBSTR, TRIM and TRANSLATE. A Null
 * result appends nothing. ConversionError is thrown for text that is no number and for a date
 * where a number is expected.
 */
#include "export/FieldText.h"

#include "base/Errors.h"
#include "base/Trim.h"
#include "base/Utf8.h"
#include "engine/Value.h"
#include "engine/oracle/DateFormat.h"
#include "engine/oracle/NumberFormat.h"
#include "export/QuickText.h"

namespace etq::exportfmt {

using oracle::Decimal;
using oracle::Text;

// Null gives no decimal and text is parsed, so a column that holds digits as text still counts as
// a number.
std::optional<Decimal> decimalOf(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
      return std::nullopt;
    case Value::Type::Integer:
      return Decimal::fromInteger(v.asInteger());
    case Value::Type::Float:
      return Decimal::fromDouble(v.asFloat());
    case Value::Type::Text: {
      auto d = Decimal::parse(v.textView());
      if (!d) throw ConversionError("'" + v.asText() + "' is not a valid number");
      return d;
    }
    case Value::Type::DateTime:
      throw ConversionError("a date where a number was expected");
  }
  return std::nullopt;
}

// nonEmpty makes empty text Null, as the server treats ''.
Text text(const Value& v) { return v.isNull() ? Text() : oracle::nonEmpty(v.asText()); }

// Text passes unchanged; numbers are printed with the decimal comma.
Text numberText(const Value& v) {
  if (v.isText()) return oracle::nonEmpty(v.asText());
  const auto d = decimalOf(v);
  if (!d) return std::nullopt;
  return oracle::numberText(*d, ',');
}

// 12.5 prints as "12,500" after trimming, loses its comma to become "12500", and pads to "012500".
// LPAD also cuts: 1234.5 becomes "1234500", then "123450".
Text thousandths(const Decimal& v) {
  const Text printed = oracle::toCharNumber(v, "999999D999", ',', '.');
  return oracle::lpad(oracle::replace(oracle::trim(printed), ",", ""), 6, "0");
}

Text dateText(const Value& v, std::string_view format) {
  if (v.isNull()) return std::nullopt;
  return oracle::nonEmpty(oracle::toCharDate(v.asDateTime(), format));
}

void append(const Text& text, std::string& out) {
  if (text) out += *text;
}

namespace {

Decimal orZero(const Value& v) { return decimalOf(v).value_or(Decimal()); }

// The thousandths of a Null (as 0) or of a whole count of them.
std::optional<int64_t> thousandthsOrZero(const Value& v) {
  // Null counts as 0. Any other value is left to wholeThousandths, and a nullopt result sends the
  // caller to the exact path.
  return v.isNull() ? std::optional<int64_t>(0) : wholeThousandths(v);
}

// The server's || : a Null piece is left out.
Text concat(std::initializer_list<Text> pieces) {
  std::string out;
  for (const Text& p : pieces)
    if (p) out += *p;
  // If every piece is Null, or all are empty, the result is Null.
  return oracle::nonEmpty(std::move(out));
}

// Date forms: `form` quickly, the server's expression otherwise.
template <typename Exact>
void appendDateForm(const Value& v, DateForm form, Exact exact, std::string& out) {
  if (v.isNull()) return;
  // civilTime gives nothing for a date the quick form cannot render; then the server's expression
  // decides.
  if (const auto t = civilTime(v)) return appendDate(*t, form, out);
  append(exact(), out);
}

}  // namespace

void appendText(const Value& v, std::string& out) {
  if (v.isText())
    out.append(v.textView());
  else
    append(text(v), out);
}

void appendLpadText(const Value& v, size_t width, char pad, std::string& out) {
  if (v.isText()) return appendLpad(v.textView(), width, pad, out);
  append(oracle::lpad(text(v), static_cast<long>(width), std::string_view(&pad, 1)), out);
}

void appendRpadText(const Value& v, size_t width, char pad, std::string& out) {
  if (v.isText()) return appendRpad(v.textView(), width, pad, out);
  append(oracle::rpad(text(v), static_cast<long>(width), std::string_view(&pad, 1)), out);
}

// Only spaces are trimmed. utf8LeadingBytes makes n count characters, as SUBSTR does, not bytes.
void appendTrimmedPrefix(const Value& v, size_t n, std::string& out) {
  if (!v.isText())
    return append(oracle::substr(oracle::trim(text(v)), 1, static_cast<long>(n)), out);
  const std::string_view s = trim(v.textView(), Blanks::Spaces);
  out.append(s.substr(0, utf8LeadingBytes(s, n)));
}

// Keeps only the ASCII digits: "12.345-6" gives "123456". Null appends nothing.
void appendDigitsOf(const Value& v, std::string& out) {
  auto digits = [&](std::string_view s) {
    for (char c : s)
      if (c >= '0' && c <= '9') out += c;
  };
  if (v.isText())
    digits(v.textView());
  else
    digits(text(v).value_or(""));
}

// A number that is not whole is printed with its comma and then padded, so the comma takes one
// place of the width.
void appendLpadNumber(const Value& v, size_t width, std::string& out) {
  if (v.isNull()) return;
  // The server's text of a text column is the text itself.
  if (v.isText()) return appendLpad(v.textView(), width, '0', out);
  if (const auto n = wholeNumber(v)) return appendLpadNumber(*n, width, out);
  append(oracle::lpad(numberText(v), static_cast<long>(width), "0"), out);
}

// Null becomes zeros: width 3 gives "000".
void appendLpadNumberOrZero(const Value& v, size_t width, std::string& out) {
  if (v.isNull()) return appendLpadNumber(int64_t{0}, width, out);
  appendLpadNumber(v, width, out);
}

void appendThousandths(const Value& v, std::string& out) {
  static const Value null;
  appendThousandths(v, null, out);
}

void appendThousandths(const Value& a, const Value& b, std::string& out) {
  const auto ka = thousandthsOrZero(a), kb = thousandthsOrZero(b);
  // '999999D999' holds less than a million.
  if (ka && kb && *ka + *kb >= 0 && *ka + *kb < 1'000'000'000) {
    // TO_CHAR gives the digits of the count of thousandths with the comma
    // before the last three; without the comma, LPAD keeps six of them.
    return appendLpadNumber(*ka + *kb, 6, out);
  }
  // Non-whole thousandths, negative sums and sums past the format take the exact path, with each
  // Null added as zero.
  append(thousandths(orZero(a) + orZero(b)), out);
}

// Only 0..999 fit the quick path: 7 gives "007". Anything else goes through TO_CHAR with the
// format '000'.
void appendThreeDigits(const Value& v, std::string& out) {
  const auto n = v.isNull() ? std::optional<int64_t>(0) : wholeNumber(v);
  if (n && *n >= 0 && *n <= 999) return appendLpadNumber(*n, 3, out);
  append(oracle::trim(oracle::toCharNumber(orZero(v), "000", ',', '.')), out);
}

// Kilos times 1000 in seven digits: 12.345 gives "0012345".
void appendGrams(const Value& v, std::string& out) {
  if (v.isNull()) return;
  if (const auto k = wholeThousandths(v); k && *k >= 0 && *k < 10'000'000)
    return appendLpadNumber(*k, 7, out);
  // v is not Null here, so decimalOf gives a value or throws. The decimal point moves three
  // places, and TRANSLATE drops the comma from the printed number.
  const Text digits = oracle::translate(oracle::numberText(decimalOf(v)->shifted(3), ','),
                                        "0123456789,", "0123456789");
  if (!digits) return;
  const auto n = Decimal::parse(*digits);
  if (!n) throw ConversionError("'" + *digits + "' is not a valid number");
  append(oracle::trim(oracle::toCharNumber(*n, "0000000", ',', '.')), out);
}

namespace {

// substr(lpad(to_char(NVL(x,0),'FM000.000'),7,0),1,7) of x = a, or a + b.
void appendKilosOf(const Value& a, const Value* b, std::string& out) {
  // The quick path applies when each operand is Null or a whole count of thousandths. Any Null
  // operand makes the sum Null, and NVL turns that into 0.
  const auto ka = wholeThousandths(a);
  const auto kb = b ? wholeThousandths(*b) : std::optional<int64_t>(0);
  const bool null = a.isNull() || (b && b->isNull());
  if ((a.isNull() || ka) && (!b || b->isNull() || kb)) {
    const int64_t k = null ? 0 : *ka + *kb;
    // Below a million thousandths, 'FM000.000' fills exactly seven characters: 12.5 gives
    // "012.500", Null gives "000.000".
    if (k >= 0 && k < 1'000'000) {
      appendLpadNumber(k / 1000, 3, out);
      out += '.';
      appendLpadNumber(k % 1000, 3, out);
      return;
    }
  }
  // The exact path: a Null operand leaves x empty, and value_or then prints zero.
  std::optional<Decimal> x = decimalOf(a);
  if (b) {
    const auto d = decimalOf(*b);
    x = x && d ? std::optional<Decimal>(*x + *d) : std::nullopt;
  }
  const Text printed = oracle::toCharNumber(x.value_or(Decimal()), "FM000.000", ',', '.');
  append(oracle::substr(oracle::lpad(printed, 7, "0"), 1, 7), out);
}

}  // namespace

void appendKilos(const Value& a, std::string& out) { appendKilosOf(a, nullptr, out); }

void appendKilos(const Value& a, const Value& b, std::string& out) { appendKilosOf(a, &b, out); }

void appendDdmmyyyy(const Value& v, std::string& out) {
  appendDateForm(
      v, DateForm::DDMMYYYY, [&] { return dateText(v, "DDMMYYYY"); }, out);
}

void appendDdmmyyyyOfSlashed(const Value& v, std::string& out) {
  appendDateForm(
      v, DateForm::DDMMYYYY,
      [&] {
        // The day, month and year are cut from "DD/MM/YYYY" at 1, 4 and 7 and joined without the
        // slashes.
        const Text full = dateText(v, "DD/MM/YYYY");
        return concat(
            {oracle::substr(full, 1, 2), oracle::substr(full, 4, 2), oracle::substr(full, 7, 4)});
      },
      out);
}

void appendTimeOfDay(const Value& v, std::string& out) {
  // HH24:MI:SS with the colons taken out: 08:05:09 gives "080509".
  appendDateForm(
      v, DateForm::HHMISS, [&] { return oracle::replace(dateText(v, "HH24:MI:SS"), ":", ""); },
      out);
}

void appendYymmdd(const Value& v, std::string& out) {
  appendDateForm(
      v, DateForm::YYMMDD, [&] { return oracle::trim(dateText(v, "YYMMDD")); }, out);
}

void appendPlusEightHours(const Value& v, std::string& out) {
  if (v.isNull()) return;
  // Eight hours as a third of a day: 20:00 becomes 04:00 of the next day.
  const double shifted = v.asDateTime() + 8.0 / 24.0;
  if (const auto t = civilTime(shifted)) return appendDate(*t, DateForm::DD_MM_YYYY_HH_MI_SS, out);
  // "dd/mm/yyyy hh24:mi:ss" prints 19 characters, and SUBSTR keeps those 19.
  append(oracle::substr(oracle::toCharDate(shifted, "dd/mm/yyyy hh24:mi:ss"), 1, 19), out);
}

}  // namespace etq::exportfmt
