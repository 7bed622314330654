#pragma once

#include <QString>
#include <string>

namespace etq {

// What the error dialog decides about a failure, without widgets.

// An accounting-consistency error of the server: its text holds
// "CTB_ONLINE" (exactly that case). It opens the inconsistency report
// instead of the error dialog.
bool isAccountingError(const std::string& message);

// The server's words for a raw error text: velor.pkg_erro.mensagem_erro on
// a query of its own on "Data_Base", released whatever happens. Throws
// what the query throws.
std::string mensagemErro(const std::string& raw);

// The characters of a message the dialog shows: laying out a line of a
// megabyte would hold the window for minutes.
constexpr size_t kShownLimit = 4000;

// What the dialog shows for a failure and keeps as its technical message.
struct ErrorDescription {
  std::string shown;
  std::string technical;
};

// The failure's text with every secret masked is the technical message,
// and its translation by the server is shown. When the translation itself
// fails (the server gone, the function missing), the masked text is shown
// as it stands and the technical message tells why, so the user still
// learns what went wrong. Never throws a failure of the translation.
// The shown text is cut to what a dialog lays out at once
// (shownForDisplay); the technical message stays whole.
ErrorDescription describeError(const std::string& raw);

// At most `limit` characters of `text`, cut between characters, with a
// line saying how much more there is and where to find it whole.
std::string shownForDisplay(const std::string& text, size_t limit = kShownLimit);

// The technical information the dialog copies to the clipboard: a heading,
// the shown text (ending with a line break), an empty line, a second
// heading and the technical message; every line ends with CR LF.
QString technicalInformation(const QString& shown, const QString& technical);

}  // namespace etq
