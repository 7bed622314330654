#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace etq::oracle {

// The Oracle text functions whose results the module's file formats and
// messages depend on, reproduced exactly. Texts are UTF-8 and lengths count
// characters as base/Utf8.h reads them, as Oracle does with a single-byte
// character set where one character is one byte. Oracle's NULL is
// std::nullopt, and as on Oracle an empty text is NULL: every function here
// returns nullopt rather than "".
//
// Numbers as text: NumberFormat.h; dates: DateFormat.h and ToDate.h.
using Text = std::optional<std::string>;

// Number of characters of UTF-8 text.
size_t charLength(std::string_view s);

// NVL-style helper: nullopt for "", else the text.
Text nonEmpty(std::string s);

// SUBSTR(s, start[, length]) with Oracle's rules: 1-based, 0 counts as 1,
// a negative start counts from the end, a length below 1 gives NULL.
Text substr(const Text& s, long start);
Text substr(const Text& s, long start, long length);

// LPAD / RPAD(s, n[, pad]): pad to n characters, or cut to the first n
// characters when longer. n < 1, a NULL s or a NULL/empty pad give NULL.
Text lpad(const Text& s, long n, std::string_view pad = " ");
Text rpad(const Text& s, long n, std::string_view pad = " ");

// TRIM(s): blanks (spaces only) removed at both ends.
Text trim(const Text& s);

// REPLACE(s, from, to) with to possibly empty; TRANSLATE(s, from, to).
Text replace(const Text& s, std::string_view from, std::string_view to);
Text translate(const Text& s, std::string_view from, std::string_view to);

}  // namespace etq::oracle
