#include "base/SecretSpellings.h"

#include <algorithm>
#include <string_view>

#include "base/TextReading.h"

namespace etq {
namespace {

using Reading = SecretSpelling::Reading;
using Extent = SecretSpelling::Extent;

// Shorter encodings are masked only as words of their own: 8 hex digits
// are 4 bytes, 6 base64 letters 36 bits of the secret.
constexpr size_t kLongHex = 8;
constexpr size_t kLongBase64 = 6;

constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string hex(const std::string& bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Base64 without padding: the last letter's missing bits are zero.
std::string base64(const std::string& bytes, std::string_view alphabet) {
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char b : bytes) {
    bits = (bits << 8) | b;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += alphabet[(bits >> held) & 63];
    }
  }
  if (held > 0) out += alphabet[(bits << (6 - held)) & 63];
  return out;
}

// The letters of the base64 of `secret` that stand `offset` bytes into a
// longer run, all of whose bits are the secret's: the same whatever comes
// before or after it.
std::string base64Core(const std::string& secret, size_t offset, std::string_view alphabet) {
  const std::string encoded = base64(std::string(offset, '\0') + secret, alphabet);
  const size_t first = (8 * offset + 5) / 6;
  const size_t last = 8 * (offset + secret.size()) / 6;
  return last > first ? encoded.substr(first, last - first) : std::string();
}

std::string withQuotesDoubled(const std::string& value) {
  std::string out;
  for (char c : value) {
    out += c;
    if (c == '\'') out += c;
  }
  return out;
}

void add(std::vector<SecretSpelling>& spellings, SecretSpelling spelling) {
  if (spelling.needle.empty()) return;
  const bool known = std::any_of(spellings.begin(), spellings.end(), [&](const auto& s) {
    return s.reading == spelling.reading && s.needle == spelling.needle &&
           s.extent == spelling.extent;
  });
  if (!known) spellings.push_back(std::move(spelling));
}

void addBase64(std::vector<SecretSpelling>& spellings, const std::string& secret) {
  for (std::string_view alphabet : {kStandardAlphabet, kUrlAlphabet}) {
    add(spellings, {Reading::AsWritten, base64(secret, alphabet), Extent::Base64Token});
    for (size_t offset = 0; offset < 3; ++offset) {
      std::string core = base64Core(secret, offset, alphabet);
      if (core.size() >= kLongBase64)
        add(spellings, {Reading::AsWritten, std::move(core), Extent::Base64Run});
    }
  }
}

}  // namespace

std::vector<SecretSpelling> spellingsOf(const std::string& secret) {
  std::vector<SecretSpelling> spellings;
  add(spellings, {Reading::Folded, foldedUnwrapped(secret), Extent::Anywhere});
  // No reading holds line breaks: one that is nothing else stays as it is.
  if (foldedUnwrapped(secret).empty()) add(spellings, {Reading::Text, secret, Extent::Anywhere});
  add(spellings, {Reading::Folded, foldedUnwrapped(withQuotesDoubled(secret)), Extent::Anywhere});
  add(spellings, {Reading::DecodedFolded, foldedUnwrapped(secret), Extent::Anywhere});
  const std::string hexDigits = hex(secret);
  add(spellings, {Reading::Folded, hexDigits,
                  hexDigits.size() >= kLongHex ? Extent::Anywhere : Extent::HexToken});
  addBase64(spellings, secret);
  return spellings;
}

}  // namespace etq
