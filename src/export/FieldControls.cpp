#include "export/FieldControls.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/Utf8.h"

namespace etq {
namespace {

bool isControl(const Utf8Char& c) {
  return c.valid && (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0) || c.code == 0x2028 ||
                     c.code == 0x2029);
}

// Bytes that may start one: a C0 control or DEL, 0xC2 (U+0080..U+00BF) and
// 0xE2 (U+2000..U+2FFF). Any other byte is passed over unread.
bool mayStartControl(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2; }

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

// Whether a byte of `word`, each below 0x80, is below `n` (n <= 0x80).
constexpr bool anyBelow(uint64_t word, uint8_t n) {
  return ((word - kOnes * n) & ~word & kHighBits) != 0;
}

std::string codeText(char32_t code, const char* form) {
  char text[16];
  std::snprintf(text, sizeof text, form, static_cast<unsigned>(code));
  return text;
}

const char* shortName(char32_t code) {
  return code == 0x00   ? "NUL"
         : code == 0x09 ? "TAB"
         : code == 0x0A ? "LF"
         : code == 0x0D ? "CR"
         : code == 0x1B ? "ESC"
         : code == 0x7F ? "DEL"
                        : nullptr;
}

std::string controlName(char32_t code) {
  const std::string unicode = codeText(code, "U+%04X");
  const char* name = shortName(code);
  return name ? std::string(name) + " (" + unicode + ")" : unicode;
}

// The box number as a person can read it whatever it holds, and short
// enough for a message: each control by its name in angle brackets
// ("31<CR><LF>100"), which reads the same in the window and, through the
// programs' escaping of outside text, on a terminal.
std::string shownBoxNumber(std::string_view number) {
  constexpr size_t kShownChars = 40;
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < number.size(); ++chars) {
    if (chars == kShownChars) return out + "…";
    const Utf8Char c = readUtf8(number, i);
    if (isControl(c)) {
      const char* name = shortName(c.code);
      out += "<" + (name ? std::string(name) : codeText(c.code, "U+%04X")) + ">";
    } else {
      out.append(number.substr(i, c.length));
    }
    i += c.length;
  }
  return out;
}

}  // namespace

std::optional<FieldControl> firstControl(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (!mayStartControl(static_cast<unsigned char>(utf8[i]))) continue;
    const Utf8Char c = readUtf8(utf8, i);
    if (isControl(c)) return FieldControl{i, c.code};
  }
  return std::nullopt;
}

bool mayHoldControl(std::string_view utf8) {
  size_t i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, utf8.data() + i, 8);
    if (word & kHighBits) {
      // Letters past ASCII, rare in a record: byte by byte.
      for (size_t j = i; j < i + 8; ++j)
        if (mayStartControl(static_cast<unsigned char>(utf8[j]))) return true;
      continue;
    }
    // Plus one within seven bits: C0 controls become 0x01..0x20, DEL 0x00.
    if (anyBelow((word + kOnes) & kLowBits, 0x21)) return true;
  }
  for (; i < utf8.size(); ++i)
    if (mayStartControl(static_cast<unsigned char>(utf8[i]))) return true;
  return false;
}

void replaceControls(std::string& text, size_t from) {
  std::string replaced;
  for (size_t i = from; i < text.size();) {
    const Utf8Char c = readUtf8(text, i);
    if (isControl(c))
      replaced += '?';
    else
      replaced.append(text, i, c.length);
    i += c.length;
  }
  text.replace(from, std::string::npos, replaced);
}

std::string controlRefusal(std::string_view boxNumber, int64_t record, std::string_view field,
                           char32_t control) {
  return "Caixa \"" + shownBoxNumber(boxNumber) + "\", registro " + std::to_string(record) +
         ": o campo " + std::string(field) + " contém o caractere de controle " +
         controlName(control) +
         ", que não pode ir para o arquivo. Corrija o cadastro e gere o arquivo de novo; nenhum "
         "arquivo foi gravado.";
}

}  // namespace etq
