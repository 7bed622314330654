#pragma once

#include <optional>
#include <string_view>

namespace etq {

// A date, timestamp or timestamptz as the server writes it under the
// session's DateStyle (its parameter status: "ISO, DMY", "SQL, DMY",
// "Postgres, MDY", "German, DMY", ...), read as a day count. A host's own
// session may have any DateStyle, so every one of them is read; the order
// part only settles which of two numbers is the day. The time zone and
// fractions of a second are dropped (the module's data has none). Nothing
// for other text (infinity, dates before Christ).
std::optional<double> parsePgDateTime(std::string_view text, std::string_view dateStyle);

}  // namespace etq
