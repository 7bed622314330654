#include <locale.h>
#include <sqlite3.h>
#include <wctype.h>

#include <cmath>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/Utf8.h"
#include "engine/oracle/DateFormat.h"
#include "engine/oracle/NumberFormat.h"
#include "engine/oracle/OracleText.h"
#include "engine/oracle/ToDate.h"
#include "engine/sqlite/ServerObjects.h"
#include "engine/sqlite/SqlFunction.h"
#include "engine/sqlite/SqliteUtil.h"

// Oracle's functions as the module's SQL writes them, on SQLite. Numbers,
// dates (ISO text) and texts are told apart by their SQLite type; the
// session's language settings give the decimal character and date format.
namespace etq {
namespace {

using oracle::Decimal;
using sqlite::argText;
using sqlite::dbOf;
using sqlite::resultText;

struct Nls {
  char decimal = '.';
  char group = ',';
  std::string dateFormat = "DD-MON-RR";
};

Nls sessionNls(sqlite3_context* ctx) {
  Nls nls;
  const std::string chars = sessionValue(dbOf(ctx), "NLS_NUMERIC_CHARACTERS");
  if (chars.size() == 2) {
    nls.decimal = chars[0];
    nls.group = chars[1];
  }
  const std::string fmt = sessionValue(dbOf(ctx), "NLS_DATE_FORMAT");
  if (!fmt.empty()) nls.dateFormat = fmt;
  return nls;
}

bool isNumber(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

Decimal decimalOf(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return Decimal::fromInteger(sqlite3_value_int64(v));
  return Decimal::fromDouble(sqlite3_value_double(v));
}

// The text an Oracle function sees for an argument: numbers converted with
// the session's decimal character, dates with its date format.
oracle::Text implicitText(sqlite3_context* ctx, sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
  if (isNumber(v)) return oracle::numberText(decimalOf(v), sessionNls(ctx).decimal);
  auto text = argText(v);
  if (auto day = parseIsoDateTime(*text))
    return oracle::toCharDate(*day, sessionNls(ctx).dateFormat);
  return oracle::nonEmpty(std::move(*text));
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (argc == 1) return resultText(ctx, implicitText(ctx, v));
  const auto format = argText(argv[1]);
  if (!format) return sqlite3_result_null(ctx);
  const Nls nls = sessionNls(ctx);
  if (isNumber(v))
    return resultText(ctx, oracle::toCharNumber(decimalOf(v), *format, nls.decimal, nls.group));
  const std::string text = *argText(v);
  if (auto day = parseIsoDateTime(text)) return resultText(ctx, oracle::toCharDate(*day, *format));
  if (auto number = Decimal::parse(text))
    return resultText(ctx, oracle::toCharNumber(*number, *format, nls.decimal, nls.group));
  sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
  const auto width = sqlite::argNumber(argv[1]);
  if (!width) return sqlite3_result_null(ctx);
  // The result is built whole: a width beyond what SQLite can hold fails
  // here rather than exhausting memory.
  if (*width > sqlite3_limit(dbOf(ctx), SQLITE_LIMIT_LENGTH, -1))
    return sqlite3_result_error_toobig(ctx);
  if (!(*width >= 1)) return sqlite3_result_null(ctx);
  const long n = static_cast<long>(*width);
  const oracle::Text s = implicitText(ctx, argv[0]);
  std::string with = " ";
  if (argc == 3) {
    const oracle::Text p = implicitText(ctx, argv[2]);
    if (!p) return sqlite3_result_null(ctx);
    with = *p;
  }
  resultText(ctx, left ? oracle::lpad(s, n, with) : oracle::rpad(s, n, with));
}

void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }
void rpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

// NVL treats an empty text as Null, as the server does.
void nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* a = argv[0];
  const bool missing = sqlite3_value_type(a) == SQLITE_NULL ||
                       (sqlite3_value_type(a) == SQLITE_TEXT && sqlite3_value_bytes(a) == 0);
  sqlite3_result_value(ctx, missing ? argv[1] : a);
}

// TRUNC of a date drops the time of day; of a number, the fraction.
void trunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (isNumber(v)) return sqlite3_result_double(ctx, std::trunc(sqlite3_value_double(v)));
  const auto day = parseIsoDateTime(*argText(v));
  if (!day) return sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
  resultText(ctx, formatIsoDateTime(std::floor(*day + 1e-9)));
}

// UPPER and LOWER as the server has them: every letter, accented ones
// included (SQLite's own change only a-z).
std::string changeCase(const std::string& utf8, bool upper) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char c = readUtf8(utf8, i);
    if (!c.valid) {
      out += utf8[i];  // not UTF-8: kept as it is
    } else {
      wint_t changed = static_cast<wint_t>(c.code);
      if (unicode) changed = upper ? towupper_l(changed, unicode) : towlower_l(changed, unicode);
      appendUtf8(out, static_cast<char32_t>(changed));
    }
    i += c.length;
  }
  return out;
}

// Of the argument's implicit text: numbers and dates as the session shows
// them.
void caseChange(sqlite3_context* ctx, sqlite3_value** argv, bool upper) {
  const oracle::Text text = implicitText(ctx, argv[0]);
  if (!text) return sqlite3_result_null(ctx);
  resultText(ctx, changeCase(*text, upper));
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) { caseChange(ctx, argv, true); }
void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) { caseChange(ctx, argv, false); }

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto text = argText(argv[0]);
  if (!text || text->empty()) return sqlite3_result_null(ctx);
  if (auto day = parseIsoDateTime(*text)) return resultText(ctx, formatIsoDateTime(*day));
  const std::string format = argc > 1 ? argText(argv[1]).value_or("") : sessionNls(ctx).dateFormat;
  const auto day = oracle::toDate(*text, format);
  if (!day)
    return sqlite3_result_error(ctx, "ORA-01858: the text does not match the date format", -1);
  resultText(ctx, formatIsoDateTime(*day));
}

}  // namespace

void registerOracleFunctions(sqlite3* db) {
  struct Def {
    const char* name;
    int args;
    sqlite::SqlFunction fn;
  };
  static const Def defs[] = {
      {"to_char", 1, toChar}, {"to_char", 2, toChar}, {"lpad", 2, lpadFn},   {"lpad", 3, lpadFn},
      {"rpad", 2, rpadFn},    {"rpad", 3, rpadFn},    {"nvl", 2, nvl},       {"trunc", 1, trunc},
      {"to_date", 1, toDate}, {"to_date", 2, toDate}, {"upper", 1, upperFn}, {"lower", 1, lowerFn},
  };
  for (const auto& d : defs) sqlite::registerFunction(db, d.name, d.args, d.fn);
}

}  // namespace etq
