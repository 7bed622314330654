#include "base/UriSecretForm.h"

#include <string_view>

namespace etq::secret_forms {
namespace {

// What ends a URI's host, once its "@" is behind.
bool endsHost(char c) { return isSpace(c) || c == '?' || c == '#' || isQuote(c); }

// The "@" that ends the user part starting at `start`, or std::string_view::npos. Each "://"
// stops the one before it at its "/", so a text is walked once however
// many it holds.
size_t hostAt(std::string_view s, size_t start) {
  size_t at = std::string_view::npos;
  for (size_t i = start; i < s.size() && s[i] != '/' && !isLineBreak(s[i]); ++i) {
    if (s[i] == '@')
      at = i;
    else if (at != std::string_view::npos && endsHost(s[i]))
      break;
  }
  return at;
}

}  // namespace

size_t uriSecretAt(FormText& text, size_t pos, size_t& end) {
  const std::string_view s = text.text();
  if (s[pos] != ':' || s.compare(pos, 3, "://") != 0) return std::string_view::npos;
  const size_t user = pos + 3;
  const size_t at = hostAt(s, user);
  if (at == std::string_view::npos) return std::string_view::npos;
  const std::string_view userPart = s.substr(user, at - user);
  const size_t colon = userPart.find(':');
  if (colon == std::string_view::npos) return std::string_view::npos;
  for (size_t i = 0; i < colon; ++i)
    if (isSpace(userPart[i])) return std::string_view::npos;
  end = at;
  return user + colon + 1;
}

}  // namespace etq::secret_forms
