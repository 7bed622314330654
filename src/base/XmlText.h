#pragma once

#include <string>
#include <string_view>

namespace etq {

// Whether XML 1.0 allows the character in a document: TAB, LF, CR and
// everything from U+0020 on but the surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t code);

// `utf8` as text that any XML 1.0 document may hold: each byte that is not
// UTF-8 (by readUtf8's rule, one U+FFFD a byte, as the PDF shows it) and
// each character XML forbids becomes U+FFFD. A NUL is one of those, so the
// text goes on after it. The markup characters (<, &, ...) stay for the
// writer to escape.
std::string xmlLegalText(std::string_view utf8);

}  // namespace etq
