#include "errors/ErrorTranslation.h"

#include <QStringList>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "engine/Query.h"

namespace etq {
namespace {

constexpr const char* kAccountingMarker = "CTB_ONLINE";
constexpr const char* kTranslationSql =
    "select velor.pkg_erro.mensagem_erro(:1) mensagem from dual";
constexpr const char* kUntranslated = "A mensagem não pôde ser traduzida: ";
constexpr const char* kCutNote =
    " caracteres a mais. A mensagem inteira está em \"Copiar informações técnicas\", no menu "
    "desta janela.]";
const QString kCrLf = QStringLiteral("\r\n");

// The lines of a text, whatever its line breaks; a final one adds none.
QStringList linesOf(const QString& text) {
  QString unified = text;
  unified.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = unified.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// A text as a list of lines gives it: each line followed by CR LF.
QString asLines(const QString& text) {
  QString out;
  for (const QString& line : linesOf(text)) out += line + kCrLf;
  return out;
}

}  // namespace

bool isAccountingError(const std::string& message) {
  return message.find(kAccountingMarker) != std::string::npos;
}

std::string mensagemErro(const std::string& raw) {
  Query q(kModuleDatabase);
  q.setSql(kTranslationSql);
  q.paramByName("1").setText(raw);
  q.open();
  return q.fieldByName("mensagem").asText();
}

ErrorDescription describeError(const std::string& raw) {
  ErrorDescription d;
  d.technical = redactSecrets(raw);
  try {
    d.shown = shownForDisplay(redactSecrets(mensagemErro(d.technical)));
  } catch (const std::exception& failure) {
    d.shown = shownForDisplay(d.technical);
    d.technical += "\n\n" + std::string(kUntranslated) + redactSecrets(failure.what());
  }
  return d;
}

std::string shownForDisplay(const std::string& text, size_t limit) {
  const size_t kept = utf8LeadingBytes(text, limit);
  if (kept == text.size()) return text;
  const size_t more = utf8Length(std::string_view(text).substr(kept));
  return text.substr(0, kept) + "\n\n[... " + std::to_string(more) + kCutNote;
}

QString technicalInformation(const QString& shown, const QString& technical) {
  // The technical message is one line of the list even when empty.
  QString last = asLines(technical);
  if (last.isEmpty()) last = kCrLf;
  return QStringLiteral("****** Mensagem Exibida ******") + kCrLf + asLines(shown) + kCrLf + kCrLf +
         QStringLiteral("****** Mensagem Técnica ******") + kCrLf + last;
}

}  // namespace etq
