#pragma once

#include <array>
#include <string>
#include <string_view>

namespace etq {

// Shows the bytes of an export file to people, as UTF-8 text: each byte
// decoded through the file's code page, and escaped where it could not be
// shown or could drive the terminal: a control character (C0, DEL, C1) or
// a byte the code page leaves undefined as \xHH, the backslash as \\.
class FileText {
 public:
  // Throws Error for a code page that an export file cannot be in.
  explicit FileText(const std::string& codePage = "WINDOWS-1252");

  std::string show(std::string_view bytes) const;

 private:
  std::array<std::string, 256> m_byteText;
};

}  // namespace etq
