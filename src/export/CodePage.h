#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "export/CodePageRule.h"

namespace etq {

// Converts the module's UTF-8 text into a single-byte code page for the
// export file. A character the code page cannot hold, and each byte that is
// not UTF-8, becomes "?", one byte, so a record keeps its length. The bytes
// come from a table iconv fills once per code page and process.
class CodePage {
 public:
  // Throws Error for a code page iconv does not know or that breaks the
  // rule of codePageProblem().
  explicit CodePage(const std::string& name = "WINDOWS-1252");

  // Appends the converted bytes of `utf8` to `out`.
  void convert(std::string_view utf8, std::string& out) const;
  const std::string& name() const { return m_name; }

 private:
  std::string m_name;
  std::shared_ptr<const CodePageBytes> m_bytes;
};

}  // namespace etq
