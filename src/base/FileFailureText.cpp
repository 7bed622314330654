/*
 * Turns a FileError into a localized, multi-line message in Portuguese, Spanish or English. The
 * session's language number (1 to 3) becomes a Language index. That index picks both the fixed
 * phrases in Words and a locale made once per language. System causes come from strerror_l in that
 * locale. Any other cause, or an uninstalled locale, is covered by the module's own phrases or by
 * English text.
 */
#include "base/FileFailureText.h"

#include <locale.h>

#include <array>
#include <cstring>

#include "base/FileError.h"

namespace etq {
namespace {

// The values double as indexes into messagesLocale's array, so their order must match the order of
// its initializers.
enum Language { kPortuguese = 0, kSpanish = 1, kEnglish = 2 };

// Maps the session's numbers: 2 to Spanish, 3 to English, and 1 or anything else, such as 0 or 7,
// to Portuguese.
Language languageOf(int index) {
  switch (index) {
    case 2:
      return kSpanish;
    case 3:
      return kEnglish;
    default:
      return kPortuguese;
  }
}

// A locale whose messages are the language's and whose characters are
// UTF-8, the first of the names that is installed; English otherwise.
locale_t makeLocale(std::initializer_list<const char*> names) {
  // Both masks are requested, so an installed locale yields translated messages in UTF-8 bytes
  // rather than in the locale's own charset.
  for (const char* name : names)
    if (const locale_t l =
            newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr)))
      return l;
  // A null locale makes systemErrorText fall back to englishErrorText.
  return static_cast<locale_t>(nullptr);
}

// Made once and kept for the process's life, as the C library expects of
// a locale in use.
locale_t messagesLocale(Language language) {
  // A function-local static runs newlocale once, even when threads race on first use. The locales
  // are never freed, which keeps them valid for later strerror_l calls.
  static const std::array<locale_t, 3> locales = {
      makeLocale({"pt_BR.UTF-8", "pt_BR.utf8", "pt_PT.UTF-8", "pt_PT.utf8"}),
      makeLocale({"es_ES.UTF-8", "es_ES.utf8", "es_MX.UTF-8", "es_AR.UTF-8"}),
      makeLocale({"C.UTF-8", "C"}),
  };
  return locales[language];
}

// One phrase in each language; in() picks by Language, with Portuguese for any value that is
// neither Spanish nor English.
struct Words {
  const char* portuguese;
  const char* spanish;
  const char* english;
  const char* in(Language l) const {
    return l == kSpanish ? spanish : l == kEnglish ? english : portuguese;
  }
};

Words actionWords(FileAction action) {
  switch (action) {
    case FileAction::Create:
      return {"Não foi possível criar o arquivo", "No se pudo crear el archivo",
              "Cannot create the file"};
    case FileAction::Open:
      return {"Não foi possível abrir o arquivo", "No se pudo abrir el archivo",
              "Cannot open the file"};
    case FileAction::Write:
      return {"Não foi possível gravar o arquivo", "No se pudo grabar el archivo",
              "Cannot write the file"};
    case FileAction::Replace:
      return {"Não foi possível substituir o arquivo", "No se pudo reemplazar el archivo",
              "Cannot replace the file"};
    case FileAction::Read:
      return {"Não foi possível ler o arquivo", "No se pudo leer el archivo",
              "Cannot read the file"};
    case FileAction::Sync:
      return {"Não foi possível concluir a gravação do arquivo",
              "No se pudo completar la grabación del archivo", "Cannot finish writing the file"};
    case FileAction::FollowLink:
      return {"Não foi possível seguir o link simbólico", "No se pudo seguir el enlace simbólico",
              "Cannot follow the symbolic link"};
  }
  // Only a value outside the enumerators reaches here, and it reads as a write failure.
  return actionWords(FileAction::Write);
}

std::string causeText(const FileError& failure, Language language) {
  switch (failure.cause()) {
    case FileCause::System:
      // Adding one turns the Language index back into the session's numbering. For example,
      // kSpanish 1 becomes 2, which languageOf maps back to Spanish.
      return systemErrorText(failure.error(), language + 1);
    case FileCause::WriteProtected:
      return Words{"O arquivo está protegido contra gravação",
                   "El archivo está protegido contra escritura", "The file is write-protected"}
          .in(language);
    case FileCause::UnknownTarget:
      return Words{"Não foi possível saber a que arquivo o link leva",
                   "No se pudo saber a qué archivo lleva el enlace",
                   "Cannot tell which file the link leads to"}
          .in(language);
  }
  return systemErrorText(failure.error(), language + 1);
}

}  // namespace

std::string systemErrorText(int err, int language) {
  const locale_t locale = messagesLocale(languageOf(language));
  // strerror_l's buffer belongs to the library, so the text is copied into a std::string at once.
  return locale ? strerror_l(err, locale) : englishErrorText(err);
}

std::string fileFailureText(const FileError& failure, int index) {
  // Example: a Create failure on "/x/lista.xlsx" with EACCES, index 1, gives "Não foi possível
  // criar o arquivo:\n/x/lista.xlsx\n\nMotivo: " plus the Portuguese errno text and ".".
  const Language language = languageOf(index);
  // The path on a line of its own: a long one is never broken inside.
  return std::string(actionWords(failure.action()).in(language)) + ":\n" + failure.path() + "\n\n" +
         Words{"Motivo", "Motivo", "Reason"}.in(language) + ": " + causeText(failure, language) +
         ".";
}

}  // namespace etq
