// The spellings of a registered secret: a secret drawn from the input is
// registered, then written into text drawn from the input in each way a
// message may carry it (as it is, as an SQL literal's body, in another
// letter case, broken over two lines, percent-encoded, in hex, in base64),
// and none of them may survive redactSecrets. The encoders here are the
// target's own, written from the formats, not from the redactor.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/Redaction.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

// Bytes that stand between an encoded secret and the text around it: none
// is a hex digit, a base64 letter or a percent escape's "%".
constexpr const char* kSeparators[] = {" ", "\n", "\t", "=", ": ", "\"", "'", "(", ")", ", ", ";"};

// A base64 or hex spelling is masked inside a longer run from these
// lengths on; shorter, as a word of its own.
constexpr size_t kLongBase64Secret = 5;
constexpr size_t kLongHexSecret = 4;

std::string hex(const std::string& bytes, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string base64(const std::string& bytes, bool urlAlphabet, bool padded) {
  const std::string alphabet =
      std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") +
      (urlAlphabet ? "-_" : "+/");
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += alphabet[(n >> shift) & 63];
  }
  const size_t left = bytes.size() - i;
  if (left > 0) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    if (left == 2) out += alphabet[(n >> 6) & 63];
    if (padded) out += left == 1 ? "==" : "=";
  }
  return out;
}

bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// RFC 3986 style (only what must be escaped), every byte escaped, or a
// form's "+" for a blank.
std::string percentEncoded(const std::string& bytes, int style) {
  std::string out;
  for (unsigned char c : bytes) {
    if (style == 2 && c == ' ') {
      out += '+';
    } else if (style != 1 && c < 0x80 && unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex(std::string(1, static_cast<char>(c)), style != 1);
    }
  }
  return out;
}

std::string withQuotesDoubled(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out;
}

std::string caseFlipped(const std::string& s, FuzzedDataProvider& in) {
  std::string out = s;
  for (char& c : out)
    if (std::isalpha(static_cast<unsigned char>(c)) && in.ConsumeBool())
      c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                ? std::tolower(static_cast<unsigned char>(c))
                                : std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string brokenOverLines(const std::string& s, FuzzedDataProvider& in) {
  if (s.size() < 2) return s;
  const size_t at = in.ConsumeIntegralInRange<size_t>(1, s.size() - 1);
  return s.substr(0, at) + (in.ConsumeBool() ? "\r\n" : "\n") + s.substr(at);
}

// Every spelling that must not survive; each is written into the text as
// a word of its own.
std::vector<std::string> spellings(const std::string& secret, FuzzedDataProvider& in) {
  std::vector<std::string> out = {
      secret,
      withQuotesDoubled(secret),
      caseFlipped(secret, in),
      brokenOverLines(secret, in),
      percentEncoded(secret, 0),
      percentEncoded(secret, 1),
      percentEncoded(secret, 2),
      hex(secret, false),
      hex(secret, true),
      base64(secret, false, true),
      base64(secret, true, false),
  };
  // Inside longer runs: a dump's hex, the base64 of "user:password".
  const std::string before = in.ConsumeRandomLengthString(6);
  const std::string after = in.ConsumeRandomLengthString(6);
  if (secret.size() >= kLongHexSecret)
    out.push_back(hex(before + secret + after, in.ConsumeBool()));
  if (secret.size() >= kLongBase64Secret)
    out.push_back(base64(before + secret + after, in.ConsumeBool(), in.ConsumeBool()));
  return out;
}

bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  const std::string secret = in.ConsumeRandomLengthString(24);
  // A secret a mask could stand for, or one of blanks alone, says nothing.
  if (secret.empty() || blank(secret) || secret.find('*') != std::string::npos) return 0;
  const std::vector<std::string> written = spellings(secret, in);
  const std::string prefix = in.ConsumeRandomLengthString(48);
  // Each spelling as it stands in the text: between two separators.
  std::vector<std::string> words;
  std::string text = prefix;
  std::string separator = in.PickValueInArray(kSeparators);
  for (const std::string& spelling : written) {
    const std::string next = in.PickValueInArray(kSeparators);
    words.push_back(separator + spelling + next);
    text += separator + spelling;
    separator = next;
  }
  text += separator + in.ConsumeRemainingBytesAsString();

  forgetSecrets();
  registerSecret(secret);
  const std::string shown = redactSecrets(text);
  forgetSecrets();
  for (size_t i = 0; i < words.size(); ++i)
    check(shown.find(words[i]) == std::string::npos, [&] {
      return "the spelling \"" + escapedBytes(written[i]) + "\" of \"" + escapedBytes(secret) +
             "\" survives in \"" + escapedBytes(text) + "\": \"" + escapedBytes(shown) + "\"";
    });
  return 0;
}
