#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace etq {

// Converts the module's UTF-8 text into a single-byte code page for the
// export file. A character the code page cannot hold becomes "?", one byte,
// so a record keeps its length. Owns its iconv descriptor.
class CodePage {
 public:
  // Throws Error for a code page iconv does not know or that breaks the
  // rule of codePageProblem().
  explicit CodePage(const std::string& name = "WINDOWS-1252");
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // Appends the converted bytes of `utf8` to `out`.
  void convert(std::string_view utf8, std::string& out);
  const std::string& name() const { return m_name; }

 private:
  void convertPart(std::string_view utf8, std::string& out);

  std::string m_name;
  iconv_t m_cd;
};

}  // namespace etq
