#pragma once

#include <array>
#include <memory>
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

// The byte of each character of the Basic Multilingual Plane in `name`,
// '?' where the code page lacks it, found by the same walk; null when
// codePageProblem() names one. Characters past the plane have no byte.
using CodePageBytes = std::array<char, 0x10000>;
std::shared_ptr<const CodePageBytes> codePageBytes(const std::string& name);

}  // namespace etq
