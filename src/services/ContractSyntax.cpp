/*
 * Splits contract text into statements and words and parses the small value forms the parser uses:
 * option numbers, type references, operation signatures and key=value lists. Errors throw
 * ContractDataError with the file name and line.
 */
#include "services/ContractSyntax.h"

#include <charconv>

namespace etq::services::syntax {

// Lines are numbered from 1, counting blank and comment lines. A line starting with a blank
// continues the previous statement, joined by a single space; such a line before any statement
// throws. Comments are recognised after trimming, so an indented "#" line is skipped as well.
std::vector<Statement> statements(const ContractFile& file) {
  std::vector<Statement> out;
  int number = 0;
  std::string_view rest = file.text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++number;
    const std::string_view content = trim(line, kBlanks);
    if (content.empty() || content.front() == '#') continue;
    if (isBlank(line.front(), kBlanks)) {
      if (out.empty())
        throw ContractDataError({std::string(file.name), number}, "continues nothing");
      out.back().text += ' ';
      out.back().text += content;
    } else {
      out.push_back({std::string(content), {std::string(file.name), number}});
    }
  }
  return out;
}

// Quotes toggle and are dropped, and blanks between them stay in the word: `a "b c" d` gives a, b
// c and d; `x"y z"` gives one word, xy z; `""` gives an empty word.
std::vector<std::string> words(const Statement& s) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : s.text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (isBlank(c, kBlanks) && !quoted) {
      if (inWord) out.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw ContractDataError(s.where, "unterminated quotes");
  if (inWord) out.push_back(std::move(word));
  return out;
}

// The whole text must be an unsigned decimal number: "12x", "-1", an empty string and out-of-range
// values are refused.
unsigned parseOptions(std::string_view text, const Location& where) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw ContractDataError(where, "options must be a number: " + std::string(text));
  return value;
}

// "Order@t!" gives element, name Order and alias t; the "!" must come last. Only the first "@"
// splits, and "@t" or "Order@" is malformed.
TypeRef parseTypeRef(std::string_view text, const Location& where) {
  TypeRef ref;
  if (!text.empty() && text.back() == '!') {
    ref.element = true;
    text.remove_suffix(1);
  }
  const size_t at = text.find('@');
  ref.name = std::string(text.substr(0, at));
  if (at != std::string_view::npos) ref.alias = std::string(text.substr(at + 1));
  if (ref.name.empty() || (at != std::string_view::npos && ref.alias.empty()))
    throw ContractDataError(where, "a malformed type: " + std::string(text));
  return ref;
}

namespace {

ParamDecl parseParam(std::string_view text, const Location& where) {
  ParamDecl p;
  // A direction prefix needs its trailing space; otherwise the default direction stays.
  if (text.starts_with("in-out ")) {
    p.direction = soap::ParamDirection::InOut;
    text.remove_prefix(7);
  } else if (text.starts_with("out ")) {
    p.direction = soap::ParamDirection::Out;
    text.remove_prefix(4);
  }
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    throw ContractDataError(where, "a parameter needs NAME: TYPE, not " + std::string(text));
  p.name = std::string(trim(text.substr(0, colon), kBlanks));
  std::string_view type = trim(text.substr(colon + 1), kBlanks);
  if (!type.empty() && type.back() == '?') {
    p.nillable = true;
    type.remove_suffix(1);
  }
  p.type = parseTypeRef(type, where);
  return p;
}

}  // namespace

// The name runs up to the first "(" and the parameters up to the last ")". "int..." means unnamed
// integer parameters; otherwise the text is split on commas, so an empty item as in "a: T, , b: U"
// fails for lack of ":". "-> nothing" leaves the result unset.
OperationDecl parseSignature(std::string_view text, const Location& where, bool withResult) {
  OperationDecl op;
  op.where = where;
  const size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    throw ContractDataError(where, "expected NAME(PARAMETERS)");
  op.name = std::string(trim(text.substr(0, open), kBlanks));
  const std::string_view params = trim(text.substr(open + 1, close - open - 1), kBlanks);
  op.known = ParamsKnown::Given;
  if (params == "int...") {
    op.known = ParamsKnown::IntsUnnamed;
  } else if (!params.empty()) {
    std::string_view rest = params;
    while (true) {
      const size_t comma = rest.find(',');
      op.params.push_back(parseParam(trim(rest.substr(0, comma), kBlanks), where));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
  }
  const std::string_view tail = trim(text.substr(close + 1), kBlanks);
  if (!withResult) {
    if (!tail.empty()) throw ContractDataError(where, "unexpected text after the parameters");
    return op;
  }
  if (!tail.starts_with("->")) throw ContractDataError(where, "expected -> RESULT");
  const std::string_view result = trim(tail.substr(2), kBlanks);
  if (result.empty()) throw ContractDataError(where, "expected -> RESULT");
  if (result != "nothing") op.result = parseTypeRef(result, where);
  return op;
}

// Words from skip on are split at their first "=", so values may contain "="; a repeated key keeps
// its last value.
std::map<std::string, std::string> keyValues(const std::vector<std::string>& w, size_t skip,
                                             const Location& where) {
  std::map<std::string, std::string> out;
  for (size_t i = skip; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos) throw ContractDataError(where, "expected KEY=VALUE: " + w[i]);
    out[w[i].substr(0, eq)] = w[i].substr(eq + 1);
  }
  return out;
}

}  // namespace etq::services::syntax
