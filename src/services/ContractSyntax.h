#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Trim.h"
#include "services/ContractModel.h"

// The lexical level of the contract data: statements, words, type
// references and operation signatures. Each throws ContractDataError with
// the place it was given.
namespace etq::services::syntax {

// What separates words and ends a line's content: a CRLF file's '\r' too.
inline constexpr Blanks kBlanks = Blanks::SpacesTabsReturns;

struct Statement {
  std::string text;
  Location where;
};

// The statements of a file: continuation lines joined, comments and blank
// lines dropped.
std::vector<Statement> statements(const ContractFile& file);
// Words separated by blanks; a double-quoted part keeps its blanks and
// loses its quotes.
std::vector<std::string> words(const Statement& s);

unsigned parseOptions(std::string_view text, const Location& where);
// `Name`, `Name@alias`, `Name!`.
TypeRef parseTypeRef(std::string_view text, const Location& where);
// NAME(PARAMS) [-> TYPE | -> nothing]; PARAMS may be `int...`.
OperationDecl parseSignature(std::string_view text, const Location& where, bool withResult);
// The `key=value` words after the first `skip` ones.
std::map<std::string, std::string> keyValues(const std::vector<std::string>& w, size_t skip,
                                             const Location& where);

}  // namespace etq::services::syntax
