#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/oracle/Decimal.h"
#include "engine/oracle/OracleText.h"

namespace etq {

class Value;

// The texts that the server expressions of the export give for column
// values, with the module's language settings (decimal comma,
// day/month/year). Each conversion appends to a record: quickly (see
// QuickText.h) for the values that allow it, through the exact server
// functions of engine/oracle for every other value; both give the same
// bytes. A Null result appends nothing.
namespace exportfmt {

// The exact conversions.
std::optional<oracle::Decimal> decimalOf(const Value& v);
oracle::Text text(const Value& v);  // the column as text, '' being Null
oracle::Text numberText(const Value& v);
// LPAD(REPLACE(TRIM(TO_CHAR(v,'999999D999')),',',''),6,0): thousandths.
oracle::Text thousandths(const oracle::Decimal& v);
oracle::Text dateText(const Value& v, std::string_view format);
void append(const oracle::Text& text, std::string& out);

// text(v); LPAD and RPAD of it with a one-character pad.
void appendText(const Value& v, std::string& out);
void appendLpadText(const Value& v, size_t width, char pad, std::string& out);
void appendRpadText(const Value& v, size_t width, char pad, std::string& out);
// SUBSTR(TRIM(v), 1, n).
void appendTrimmedPrefix(const Value& v, size_t n, std::string& out);
// Only the digits of the text (VELOR.SO_NUMERO).
void appendDigitsOf(const Value& v, std::string& out);

// LPAD(v, width, 0) of a number column, and LPAD(NVL(v, 0), width, 0).
void appendLpadNumber(const Value& v, size_t width, std::string& out);
void appendLpadNumberOrZero(const Value& v, size_t width, std::string& out);
// The thousandths field of NVL(v, 0), and of NVL(a, 0) + NVL(b, 0).
void appendThousandths(const Value& v, std::string& out);
void appendThousandths(const Value& a, const Value& b, std::string& out);
// TRIM(TO_CHAR(NVL(v, 0), '000')).
void appendThreeDigits(const Value& v, std::string& out);
// TRIM(TO_CHAR(TRANSLATE(v * 1000, '0123456789,', '0123456789'), '0000000')):
// the product's text loses its decimal comma before it is read back.
void appendGrams(const Value& v, std::string& out);
// substr(lpad(to_char(NVL(a + b, 0), 'FM000.000'), 7, 0), 1, 7), with a
// literal period; `b` may be left out.
void appendKilos(const Value& a, std::string& out);
void appendKilos(const Value& a, const Value& b, std::string& out);

// TO_CHAR(v, 'DDMMYYYY'), which 'DDMMRRRR' gives too.
void appendDdmmyyyy(const Value& v, std::string& out);
// The same through SUBSTRs of TO_CHAR(v, 'DD/MM/YYYY').
void appendDdmmyyyyOfSlashed(const Value& v, std::string& out);
// REPLACE(TO_CHAR(v, 'HH24:MI:SS'), ':', '').
void appendTimeOfDay(const Value& v, std::string& out);
// TRIM(TO_CHAR(v, 'YYMMDD')).
void appendYymmdd(const Value& v, std::string& out);
// substr(to_char(v + 8/24, 'dd/mm/yyyy hh24:mi:ss'), 1, 19).
void appendPlusEightHours(const Value& v, std::string& out);

}  // namespace exportfmt
}  // namespace etq
