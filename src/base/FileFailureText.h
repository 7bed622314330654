#pragma once

#include <string>

namespace etq {

class FileError;

// The module's languages, as the session hands them over: 1 Portuguese,
// 2 Spanish, 3 English. Any other number reads as Portuguese.

// A file failure as a person reads it, in UTF-8 and the language `language`:
// what could not be done, the file on a line of its own, and why:
// "Não foi possível criar o arquivo:\n/x/lista.xlsx\n\nMotivo: Permissão
// negada.".
// The system's causes come from the C library's own translations ("Permissão
// negada", "Arquivo ou diretório inexistente"); where the language's locale
// is not installed, in English. Any thread.
std::string fileFailureText(const FileError& failure, int language);

// The C library's text for an errno value in that language (English where
// the language's locale is not installed).
std::string systemErrorText(int err, int language);

}  // namespace etq
