#include "MessageText.h"

#include <charconv>

#include "base/Redaction.h"
#include "base/TerminalText.h"
#include "base/Utf8.h"

namespace etq::cli {
namespace {

constexpr std::string_view kStatementMark = "\nStatement: ";

// The engine's own cut of a very long statement: "\n[... N more characters]".
constexpr std::string_view kCutOpens = "\n[... ";
constexpr std::string_view kCutCloses = " more characters]";

// The statement and how many characters the engine already left out of it.
struct QuotedStatement {
  std::string_view text;
  size_t omitted = 0;
};

QuotedStatement withoutEnginesCut(std::string_view statement) {
  const size_t open = statement.rfind(kCutOpens);
  if (open == std::string_view::npos || !statement.ends_with(kCutCloses)) return {statement, 0};
  const std::string_view count = statement.substr(
      open + kCutOpens.size(), statement.size() - kCutCloses.size() - open - kCutOpens.size());
  size_t omitted = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), omitted);
  if (error != std::errc() || end != count.data() + count.size()) return {statement, 0};
  return {statement.substr(0, open), omitted};
}

std::string cutStatement(std::string_view statement) {
  const QuotedStatement quoted = withoutEnginesCut(statement);
  const size_t kept = utf8LeadingBytes(quoted.text, kShownStatementCharacters);
  const size_t omitted = utf8Length(quoted.text.substr(kept)) + quoted.omitted;
  std::string out(quoted.text.substr(0, kept));
  if (omitted > 0) out += " [... " + std::to_string(omitted) + " more characters]";
  return out;
}

}  // namespace

std::string shownMessage(std::string_view original) {
  // Masked whole, before the cut can split a secret.
  const std::string masked = redactSecrets(std::string(original));
  const std::string_view message = masked;
  const size_t mark = message.find(kStatementMark);
  if (mark == std::string_view::npos) return terminalText(message);
  const size_t from = mark + kStatementMark.size();
  std::string cut(message.substr(0, from));
  cut += cutStatement(message.substr(from));
  return terminalText(cut);
}

}  // namespace etq::cli
