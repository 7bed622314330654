#pragma once

#include <string>
#include <vector>

namespace etq {

// One way a registered secret may be written in a message, and how a match
// of it is masked.
struct SecretSpelling {
  enum class Reading {
    Folded,         // the text unwrapped, in lower case
    DecodedFolded,  // the same, percent-decoded
    AsWritten,      // the text unwrapped, its case kept (base64)
    Text,           // the text itself (a secret of line breaks alone)
  };
  enum class Extent {
    Anywhere,     // the match, wherever it stands
    HexToken,     // the match, when no hex digit is glued to it
    Base64Token,  // the match and its "=" padding, when no base64 letter is glued to it
    Base64Run,    // the whole base64 run the match is inside
  };
  Reading reading;
  std::string needle;
  Extent extent;
};

// Every spelling of `secret` that redactSecrets masks: as it is and as an
// SQL literal's body (quotes doubled), in any letter case and broken over
// lines; percent-encoded; hex in either case; base64 in the standard and
// the URL alphabet, padded or not. A short secret's hex or base64 is a
// secret only as a word of its own, where a few letters are no accident;
// a longer one's also inside a longer run (a hex dump, the base64 of
// "user:password"), at any of base64's three alignments.
std::vector<SecretSpelling> spellingsOf(const std::string& secret);

}  // namespace etq
