/*
 * Checks the helpers that build export record fields text by text. Each fast append function is
 * run beside a chain of exact functions that reproduce database text expressions such as LPAD,
 * TO_CHAR, SUBSTR, TRANSLATE and TRIM. expectSame requires both to give the same bytes, or both to
 * throw. Parameterised cases pin the thousandths rule, while loops over edge-case Values and
 * seeded random weights cover numbers, texts and dates. Further tests fix the export file name,
 * the box number field, code page conversion and each layout's field widths and positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Value.h"
#include "engine/oracle/DateFormat.h"
#include "engine/oracle/NumberFormat.h"
#include "export/CodePage.h"
#include "export/ExportFields.h"
#include "export/FieldText.h"
#include "export/Layouts.h"
#include "export/QuickText.h"
#include "export/RecordWriter.h"

namespace etq {
namespace {

using oracle::Decimal;

struct ThousandthsCase {
  double kilos;
  const char* expected;
};

// Lets gtest label each parameterised case by its kilos value instead of dumping the struct's
// bytes.
void PrintTo(const ThousandthsCase& c, std::ostream* os) { *os << c.kilos; }

class Thousandths : public testing::TestWithParam<ThousandthsCase> {};

TEST_P(Thousandths, AreSixDigitsCutFromSeven) {
  EXPECT_EQ(exportfmt::thousandths(Decimal::fromDouble(GetParam().kilos)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, Thousandths,
    testing::Values(ThousandthsCase{53.5, "053500"}, ThousandthsCase{0, "000000"},
                    ThousandthsCase{0.15, "000150"}, ThousandthsCase{999.999, "999999"},
                    ThousandthsCase{1000, "100000"}, ThousandthsCase{1234.567, "123456"},
                    ThousandthsCase{53.1235, "053124"}, ThousandthsCase{2, "002000"}));

// The quick conversions against the server expressions they stand for,
// evaluated with the exact functions: the same bytes, or a failure where
// the expression fails.
using oracle::Text;
using Quick = std::function<void(std::string&)>;
using Exact = std::function<Text()>;

// Each side's exception is caught on its own, so a quick function that throws where the exact
// chain returns, or the reverse, fails the assertion instead of ending the test.
void expectSame(const Quick& quick, const Exact& exact, const std::string& what) {
  Text expected;
  bool exactFails = false;
  try {
    expected = exact();
  } catch (const std::exception&) {
    exactFails = true;
  }
  std::string got;
  bool quickFails = false;
  try {
    quick(got);
  } catch (const std::exception&) {
    quickFails = true;
  }
  ASSERT_EQ(quickFails, exactFails) << what;
  if (!exactFails) {
    // The quick side can only append a string, so a null result from the exact chain is compared
    // as the empty string.
    EXPECT_EQ(got, expected.value_or("")) << what;
  }
}

// Builds the failure label from the type name, indexed by type(), and the value. Numbers print
// with 17 significant digits, so 0.1 + 0.2 shows as 0.30000000000000004 and is told apart from
// 0.3.
std::string describe(const Value& v) {
  const char* types[] = {"null", "integer", "float", "text", "date"};
  std::string s = types[static_cast<int>(v.type())];
  if (v.isNumber()) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %.17g", v.asFloat());
    s += buf;
  } else if (v.isText() || v.isDateTime()) {
    s += " " + v.asText();
  }
  return s;
}

// Plays the part of NVL(v,0): anything decimalOf gives no number for becomes Decimal().
Decimal orZero(const Value& v) { return exportfmt::decimalOf(v).value_or(Decimal()); }

// Numbers as the engines return them, with the edges of the quick forms:
// negatives, fractions beyond thousandths, 1000 kg and more, magnitudes past
// the quick range, texts and a date where a number belongs.
const std::vector<Value>& numberColumns() {
  // The values reach each branch of the quick forms. They include null, integers up to 9e18, both
  // signed zeros, fractions finer than thousandths such as 0.0005 and 53.1235, weights whose
  // thousandths need seven digits or more, magnitudes past 1e11, numeric and non-numeric texts,
  // and a date.
  static const std::vector<Value> values = {
      Value(),
      Value::integer(0),
      Value::integer(7),
      Value::integer(-42),
      Value::integer(1234567),
      Value::integer(123456789012345),
      Value::integer(9'000'000'000'000'000'000),
      Value::number(0.0),
      Value::number(-0.0),
      Value::number(0.15),
      Value::number(12.5),
      Value::number(53.5),
      Value::number(53.1235),
      Value::number(0.0005),
      Value::number(0.1 + 0.2),
      Value::number(999.999),
      Value::number(1000),
      Value::number(1234.567),
      Value::number(9999.9995),
      Value::number(999999.999),
      Value::number(1e6),
      Value::number(-0.001),
      Value::number(-20.5),
      Value::number(99999999999.999),
      Value::number(1e11),
      Value::number(1e-7),
      Value::number(1e20),
      Value::text("42"),
      Value::text("0012"),
      Value::text("3,5"),
      Value::text(""),
      Value::text("abc"),
      Value::dateTime(45335.5),
  };
  return values;
}

TEST(QuickNumberText, EqualsTheServerExpressions) {
  using namespace exportfmt;
  for (const Value& v : numberColumns()) {
    const std::string what = describe(v);
    // The widths run from 2 to 20, so LPAD both cuts longer number text to the width and pads
    // shorter text with zeros.
    for (long width : {2, 4, 6, 9, 20}) {
      expectSame([&](std::string& out) { appendLpadNumber(v, width, out); },
                 [&] { return oracle::lpad(numberText(v), width, "0"); },
                 "LPAD(v," + std::to_string(width) + ",0) of " + what);
      expectSame([&](std::string& out) { appendLpadNumberOrZero(v, width, out); },
                 [&] { return oracle::lpad(v.isNull() ? Text("0") : numberText(v), width, "0"); },
                 "LPAD(NVL(v,0)," + std::to_string(width) + ",0) of " + what);
    }
    expectSame([&](std::string& out) { appendThousandths(v, out); },
               [&] { return thousandths(orZero(v)); }, "thousandths of " + what);
    // The tares are null, a fraction, an integer and a text. Missing values are treated
    // differently by the two forms: thousandths turns a missing side into zero through orZero,
    // while kilos uses Decimal() for the whole sum as soon as either side has no number.
    for (const Value& tare : {Value(), Value::number(0.85), Value::integer(1), Value::text("x")}) {
      expectSame([&](std::string& out) { appendThousandths(v, tare, out); },
                 [&] { return thousandths(orZero(v) + orZero(tare)); },
                 "thousandths of " + what + " plus " + describe(tare));
      expectSame([&](std::string& out) { appendKilos(v, tare, out); },
                 [&]() -> Text {
                   const auto a = decimalOf(v), b = decimalOf(tare);
                   const Decimal sum = a && b ? *a + *b : Decimal();
                   return oracle::substr(
                       oracle::lpad(oracle::toCharNumber(sum, "FM000.000", ',', '.'), 7, "0"), 1,
                       7);
                 },
                 "kilos of " + what + " plus " + describe(tare));
    }
    expectSame([&](std::string& out) { appendThreeDigits(v, out); },
               [&] { return oracle::trim(oracle::toCharNumber(orZero(v), "000", ',', '.')); },
               "TRIM(TO_CHAR(NVL(v,0),'000')) of " + what);
    expectSame([&](std::string& out) { appendKilos(v, out); },
               [&] {
                 return oracle::substr(
                     oracle::lpad(oracle::toCharNumber(orZero(v), "FM000.000", ',', '.'), 7, "0"),
                     1, 7);
               },
               "kilos of " + what);
    expectSame([&](std::string& out) { appendGrams(v, out); },
               [&]() -> Text {
                 const auto kg = decimalOf(v);
                 if (!kg) return std::nullopt;
                 // Grams go through text. The value is shifted three places and printed with a
                 // comma, the comma is dropped by TRANSLATE, and the digits are parsed and printed
                 // as seven digits. So 12.5 gives 0012500, and 0.0005 shifts to 0.5, whose digits
                 // read as 5 and give 0000005. Digits that do not parse throw, matching a server
                 // conversion error.
                 const Text digits = oracle::translate(oracle::numberText(kg->shifted(3), ','),
                                                       "0123456789,", "0123456789");
                 const auto n = Decimal::parse(*digits);
                 if (!n) throw ConversionError("not a number");
                 return oracle::trim(oracle::toCharNumber(*n, "0000000", ',', '.'));
               },
               "grams of " + what);
  }
}

TEST(QuickNumberText, WeightsOfEveryPrecisionMatchTheServer) {
  // Weights as scales and people type them: up to four decimals.
  std::mt19937_64 rng(7);
  // Seed 7 makes the 3000 cases the same on every run. Values below 20,000,000 are divided by 10
  // to the power 0 through 4, giving 0 to 4 decimals, and tares stay below 2 kg in thousandths.
  for (int i = 0; i < 3000; ++i) {
    const int decimals = static_cast<int>(rng() % 5);
    const double scale = std::pow(10.0, decimals);
    const Value v = Value::number(static_cast<double>(rng() % 20'000'000) / scale);
    const Value tare = Value::number(static_cast<double>(rng() % 2000) / 1000.0);
    const std::string what = describe(v);
    expectSame([&](std::string& out) { exportfmt::appendThousandths(v, tare, out); },
               [&] { return exportfmt::thousandths(orZero(v) + orZero(tare)); },
               "thousandths of " + what);
    expectSame([&](std::string& out) { exportfmt::appendKilos(v, out); },
               [&] {
                 return oracle::substr(
                     oracle::lpad(oracle::toCharNumber(orZero(v), "FM000.000", ',', '.'), 7, "0"),
                     1, 7);
               },
               "kilos of " + what);
    expectSame(
        [&](std::string& out) { exportfmt::appendGrams(v, out); },
        [&] {
          const Text digits = oracle::translate(oracle::numberText(orZero(v).shifted(3), ','),
                                                "0123456789,", "0123456789");
          return oracle::trim(oracle::toCharNumber(*Decimal::parse(*digits), "0000000", ',', '.'));
        },
        "grams of " + what);
  }
}

TEST(QuickText, PadsAndCutsByCharacters) {
  using namespace exportfmt;
  const std::vector<Value> values = {
      Value(),
      Value::text(""),
      Value::text("10050"),
      Value::text("  A B  "),
      Value::text("São João"),
      Value::text("ABCDEFGHIJ1234567890123456"),
      Value::text("ççççççççççççççççç"),
      Value::integer(3100000001),
      Value::number(12.5),
      Value::text("12.345.678/0001-90"),
  };
  for (const Value& v : values) {
    const std::string what = describe(v);
    // Widths are counted in characters, so the seventeen ç must be cut or padded without splitting
    // a two-byte character. The 26-character text crosses widths 12 to 16 on both sides.
    for (long width : {3, 12, 13, 14, 16, 60}) {
      for (char pad : {' ', '0'}) {
        const std::string p(1, pad);
        expectSame([&](std::string& out) { appendLpadText(v, width, pad, out); },
                   [&] { return oracle::lpad(text(v), width, p); },
                   "LPAD(v," + std::to_string(width) + ",'" + p + "') of " + what);
        expectSame([&](std::string& out) { appendRpadText(v, width, pad, out); },
                   [&] { return oracle::rpad(text(v), width, p); },
                   "RPAD(v," + std::to_string(width) + ",'" + p + "') of " + what);
      }
    }
    // Trims first and then takes up to 8 characters, so "  A B  " becomes "A B".
    expectSame([&](std::string& out) { appendTrimmedPrefix(v, 8, out); },
               [&] { return oracle::substr(oracle::trim(text(v)), 1, 8); },
               "SUBSTR(TRIM(v),1,8) of " + what);
    expectSame([&](std::string& out) { appendText(v, out); }, [&] { return text(v); },
               "text of " + what);
  }
}

TEST(QuickDateText, EqualsToChar) {
  using namespace exportfmt;
  // The label date as a day count, the form that dateTime values hold.
  const double label = toDayCount({2024, 2, 13, 7, 5, 9});
  const std::vector<Value> values = {
      Value(),
      Value::dateTime(label),
      Value::dateTime(0),
      Value::dateTime(-0.5),
      Value::dateTime(toDayCount({2024, 2, 29, 23, 59, 59}) + 0.4 / 86400),  // 23:59:59
      Value::dateTime(toDayCount({2024, 2, 29, 23, 59, 59}) + 0.6 / 86400),  // next day
      Value::dateTime(toDayCount({1000, 1, 1})),
      Value::dateTime(toDayCount({1000, 1, 1}) - 1),
      Value::dateTime(toDayCount({9999, 12, 31, 23, 59, 59})),
      Value::dateTime(toDayCount({9999, 12, 31, 23, 59, 59}) + 0.6 / 86400),  // the year 10000
      Value::dateTime(toDayCount({2024, 12, 31, 20, 0, 0})),  // 8 hours later is next year
      Value::text("2024-02-13 07:05:09"),
      Value::integer(45335),
  };
  for (const Value& v : values) {
    const std::string what = describe(v);
    expectSame([&](std::string& out) { appendDdmmyyyy(v, out); },
               [&] { return dateText(v, "DDMMRRRR"); }, "DDMMRRRR of " + what);
    expectSame([&](std::string& out) { appendDdmmyyyyOfSlashed(v, out); },
               [&]() -> Text {
                 const Text full = dateText(v, "DD/MM/YYYY");
                 if (!full) return std::nullopt;
                 return *oracle::substr(full, 1, 2) + *oracle::substr(full, 4, 2) +
                        oracle::substr(full, 7, 4).value_or("");
               },
               "DD/MM/YYYY pieces of " + what);
    expectSame([&](std::string& out) { appendTimeOfDay(v, out); },
               [&] { return oracle::replace(dateText(v, "HH24:MI:SS"), ":", ""); },
               "HH24MISS of " + what);
    expectSame([&](std::string& out) { appendYymmdd(v, out); },
               [&] { return oracle::trim(dateText(v, "YYMMDD")); }, "YYMMDD of " + what);
    // Eight hours are added as 8/24 of a day before formatting, so 2024-12-31 20:00:00 becomes
    // 01/01/2025 04:00:00. Those are exactly the 19 characters that SUBSTR keeps.
    expectSame([&](std::string& out) { appendPlusEightHours(v, out); },
               [&]() -> Text {
                 if (v.isNull()) return std::nullopt;
                 return oracle::substr(
                     oracle::toCharDate(v.asDateTime() + 8.0 / 24.0, "dd/mm/yyyy hh24:mi:ss"), 1,
                     19);
               },
               "plus eight hours of " + what);
  }
}

// The file name keeps six digits of the manifest: 1234 becomes 001234, null becomes 000000, and
// 1234567 keeps its first six as 123456. 12.5 keeps its comma text 12,5, padded to six.
TEST(ExportFileName, KeepsSixDigitsOfTheManifest) {
  EXPECT_EQ(exportFileName(Value::integer(1234)), "ROS-1-001234");
  EXPECT_EQ(exportFileName(Value()), "ROS-1-000000");
  EXPECT_EQ(exportFileName(Value::integer(1234567)), "ROS-1-123456");
  EXPECT_EQ(exportFileName(Value::number(12.5)), "ROS-1-0012,5");
}

// Spaces, tabs, CR and LF are trimmed from both ends before padding to 25. A 26-character number
// is kept whole rather than cut.
TEST(BoxNumberField, TrimsAndPadsToTwentyFive) {
  EXPECT_EQ(boxNumberField("3100000001", 25), "3100000001               ");
  EXPECT_EQ(boxNumberField(" \t0012\r\n ", 25), "0012" + std::string(21, ' '));
  const std::string longer = "ABCDEFGHIJ1234567890123456";
  EXPECT_EQ(boxNumberField(longer, 25), longer);
  EXPECT_EQ(boxNumberField("", 25), std::string(25, ' '));
  // Counted in characters, not bytes.
  EXPECT_EQ(oracle::charLength(boxNumberField("CAIXAÇ", 25)), 25u);
}

// € maps to 0x80 and ã to 0xE3 here. Ŧ has no byte and becomes ?, and the lone 0xFF, which is not
// UTF-8, becomes a second ?. In ISO-8859-1 € has no byte either. An unknown page name throws Error
// when the CodePage is built.
TEST(CodePage, OneBytePerCharacterAndAQuestionMarkForTheRest) {
  CodePage cp1252;
  std::string out;
  cp1252.convert("São João €5 Ŧ\xff end", out);
  // Ŧ is not in the code page; the stray byte after it is one character.
  EXPECT_EQ(out,
            "S\xE3o Jo\xE3o \x80"
            "5 ?? end");
  CodePage latin1("ISO-8859-1");
  out.clear();
  latin1.convert("ã€", out);
  EXPECT_EQ(out, "\xE3?");
  EXPECT_THROW(CodePage("NO-SUCH-CODE-PAGE"), Error);
}

// The conversion library drops these without a word; each must still be
// the one byte its field counted.
TEST(CodePage, ATagCharacterIsOneQuestionMark) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {{"A\xF3\xA0\x80\xA6"
                "B",
                "A?B"},
               {"\xF3\xA0\x80\x81\xF3\xA0\x81\xBF", "??"},
               {"\xC3\xA3\xF3\xA0\x81\xBF\xC3\xA3", "\xE3?\xE3"},
               {"\xF3\xA0\x82\x80x", "?x"},  // U+E0080, past the tags
               {"\xF3\xA0\x80", "???"}};     // cut short: three stray bytes
  // Both pages must give the same result: each complete four-byte sequence becomes a single ?, and
  // a sequence cut short after three bytes counts as three stray bytes.
  for (const char* page : {"WINDOWS-1252", "ISO-8859-1"}) {
    CodePage cp(page);
    for (const auto& c : cases) {
      std::string out;
      cp.convert(c.text, out);
      EXPECT_EQ(out, c.bytes) << page << " " << testing::PrintToString(c.text);
    }
  }
}

// A byte that is not UTF-8 counts as the one byte the code page makes of
// it, so a padded or cut field keeps its width in the file.
TEST(CodePage, AStrayByteKeepsAFieldsWidth) {
  CodePage cp1252;
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {{"AB\x80", "AB? "},
               {"\xC3"
                "A",
                "?A  "},
               {"\xE3\x80"
                "AB",
                "??AB"}};
  // appendRpad counts a stray byte as one character. "AB\x80" is three characters plus one space,
  // and "\xC3A" is not a valid pair, so it is two characters plus two spaces. The converted field
  // therefore stays four bytes wide.
  for (const auto& c : cases) {
    std::string field, out;
    exportfmt::appendRpad(c.text, 4, ' ', field);
    cp1252.convert(field, out);
    EXPECT_EQ(out, c.bytes) << c.text;
  }
}

// head is the width of the fixed fields, and plain and trace are the widths of the two tail lists.
struct LayoutWidth {
  LayoutId id;
  int head, plain, trace;
};

TEST(Layouts, RecordLengthsAndPositions) {
  // Only Tessaron has tails, so with a tail its record is 328 + 48 = 376 or 328 + 119 = 447 bytes
  // long.
  const LayoutWidth cases[] = {{LayoutId::Tessaron, 328, 48, 119},
                               {LayoutId::Posicoes203, 202, 0, 0},
                               {LayoutId::Posicoes127, 127, 0, 0}};
  for (const auto& c : cases) {
    const Layout& l = layout(c.id);
    EXPECT_EQ(width(l.fields), c.head) << l.key;
    EXPECT_EQ(width(l.plainTail), c.plain) << l.key;
    EXPECT_EQ(width(l.traceTail), c.trace) << l.key;
  }
  // The lot marker "*" stands at 132 in Tessaron ERP, at 128 in 203.
  auto positionOf = [](const Layout& l, const char* name) {
    int pos = 1;
    for (const auto& f : l.fields) {
      if (std::string(f.name) == name) return pos;
      pos += f.width;
    }
    return -1;
  };
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "LOTE"), 132);
  EXPECT_EQ(positionOf(layout(LayoutId::Posicoes203), "LOTE"), 128);
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "NUMERO_ETIQUETA"), 182);
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "DATA_EMBALAGEM"), 321);
  // The 18-character CNPJ field starts at 96, so it ends at 113 of the record's 127.
  EXPECT_EQ(positionOf(layout(LayoutId::Posicoes127), "cnpj_destinatario"), 96);
}

}  // namespace
}  // namespace etq
