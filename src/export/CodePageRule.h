#pragma once

#include <optional>
#include <string>

namespace etq {

// Why `name` cannot be the code page of an export file, naming the rule,
// or nothing when it can. A record keeps its length only in a single-byte
// code page that keeps ASCII as it is: every ASCII character stays the
// same byte, and every other character becomes exactly one byte or is
// missing from the code page. iconv is asked, character by character (the
// Basic Multilingual Plane), once per name and process.
std::optional<std::string> codePageProblem(const std::string& name);

}  // namespace etq
