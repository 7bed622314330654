#pragma once

#include <string>
#include <string_view>

namespace etq::cli {

// How many characters of a failed statement a message quotes: enough to
// tell which statement it was (a bulk insert names its table), not the
// whole text, which the engine keeps for the module's error dialog.
inline constexpr size_t kShownStatementCharacters = 200;

// A failure's message as both programs print it: its secrets masked
// (redactSecrets), the statement it quotes
// ("\nStatement: ...", always its end) cut to kShownStatementCharacters,
// saying how much was left out, and all of it made safe for a terminal
// (terminalText), since it may carry text from a database or a file.
std::string shownMessage(std::string_view message);

}  // namespace etq::cli
