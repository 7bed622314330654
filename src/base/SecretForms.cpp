#include "base/SecretForms.h"

#include <algorithm>

#include "base/KeySecretForm.h"
#include "base/SecretFormText.h"
#include "base/SqlSecretForms.h"
#include "base/UriSecretForm.h"

namespace etq {
namespace {

// Where a secret value starting at `pos` begins, or npos; `end` receives
// where it ends.
size_t secretAt(secret_forms::FormText& text, size_t pos, size_t& end) {
  using namespace secret_forms;
  for (auto find : {roleSecretAt, keyValueAt, passwordLiteralAt, uriSecretAt}) {
    const size_t value = find(text, pos, end);
    if (value != std::string_view::npos) return value;
  }
  return std::string_view::npos;
}

// Adds the values in `s`, which starts `offset` bytes into the text.
void addSpans(std::string_view s, size_t offset, std::vector<TextSpan>& spans) {
  secret_forms::FormText text(s);
  size_t i = 0;
  while (i < s.size()) {
    size_t end = 0;
    const size_t value = secretAt(text, i, end);
    if (value == std::string_view::npos) {
      ++i;
      continue;
    }
    // What the form passed over, but for its first byte, where only this
    // form starts (again, with its value cut off).
    if (value > i + 1) addSpans(s.substr(i + 1, value - i - 1), offset + i + 1, spans);
    if (end > value) spans.emplace_back(offset + value, offset + end);
    i = std::max(end, value);
  }
}

}  // namespace

std::vector<TextSpan> secretFormSpans(std::string_view text) {
  std::vector<TextSpan> spans;
  addSpans(text, 0, spans);
  return spans;
}

std::vector<std::string> secretFormValues(std::string_view text) {
  std::vector<std::string> values;
  for (auto [begin, end] : secretFormSpans(text))
    values.emplace_back(text.substr(begin, end - begin));
  return values;
}

}  // namespace etq
