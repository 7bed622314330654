/*
 * Tests the checks on export settings. codePageProblem accepts only single-byte code pages that
 * keep ASCII unchanged, and names the first offending character in each refusal. Constructing a
 * CodePage throws Error for the same names. cnpjDestinatarioProblem accepts only the 18-character
 * punctuated form. checkExportSettings applies the CNPJ check only to the 127 layout and the code
 * page check to every layout.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "export/CodePage.h"
#include "export/CodePageRule.h"
#include "export/ExportSettings.h"

namespace etq {
namespace {

TEST(CodePageRule, SingleByteCodePagesThatKeepAsciiAreTaken) {
  for (const char* name :
       {"WINDOWS-1252", "ISO-8859-1", "ISO-8859-15", "CP850", "KOI8-R", "ASCII"}) {
    EXPECT_EQ(codePageProblem(name), std::nullopt) << name;
    EXPECT_NO_THROW(CodePage{name});
  }
}

struct RefusedCodePage {
  const char* name;
  // Matched as a substring of the refusal message.
  const char* example;  // the first character that breaks the rule
};

// Each of these would write a file of mixed encodings or of records of the
// wrong length.
TEST(CodePageRule, OthersAreRefusedNamingTheRule) {
  const RefusedCodePage cases[] = {
      {"IBM037", "U+0020 \" \" becomes the byte 40"},  // EBCDIC
      {"UTF-16", "U+0020 \" \" becomes the bytes FF FE 20 00"},
      {"UTF-8", "U+0080 becomes 2 bytes"},
      {"EUC-JP", "U+00A1 \"¡\" becomes 3 bytes"},
      {"ISO-8859-1//TRANSLIT", "U+0132 \"Ĳ\" becomes 2 bytes"},
      {"WINDOWS-1252//IGNORE", "U+0080 becomes no byte at all"},
      {"TCVN5712-1", "U+0001 is missing"},  // letters in place of control codes
  };
  for (const auto& c : cases) {
    const auto problem = codePageProblem(c.name);
    ASSERT_TRUE(problem) << c.name;
    EXPECT_NE(problem->find(std::string("Code page ") + c.name + " cannot be used"),
              std::string::npos)
        << *problem;
    EXPECT_NE(problem->find("single-byte code page that keeps ASCII as it is"), std::string::npos)
        << *problem;
    EXPECT_NE(problem->find(c.example), std::string::npos) << *problem;
    EXPECT_THROW(CodePage{c.name}, Error) << c.name;
  }
  // Unknown and empty names get messages of their own, without the rule's wording.
  EXPECT_EQ(codePageProblem("NO-SUCH-CODE-PAGE"),
            "Unknown code page for the export file: NO-SUCH-CODE-PAGE");
  EXPECT_EQ(codePageProblem(""), "No code page given for the export file");
}

TEST(ExportSettings, TheCnpjMustFillItsFieldExactly) {
  const struct {
    const char* cnpj;
    bool fits;
  } cases[] = {
      {"11.222.333/0001-81", true},
      {"12.345.678/0001-90", true},
      {"11.222.333/0001-8123", false},  // 20 characters: 609-character records
      {"11.222.333/0001-8", false},
      {"11222333000181", false},
      {"11222333000181    ", false},
      {"11.222.333/0001-8é", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const auto problem = cnpjDestinatarioProblem(c.cnpj);
    // A missing problem means the CNPJ fits. A present one must quote the required form.
    EXPECT_EQ(!problem, c.fits) << c.cnpj;
    if (problem) {
      EXPECT_NE(problem->find("18 characters in the form 99.999.999/9999-99"), std::string::npos)
          << *problem;
    }
  }
}

TEST(ExportSettings, EachLayoutChecksWhatItWrites) {
  ExportSettings longCnpj;
  longCnpj.cnpjDestinatario = "11.222.333/0001-8123";
  EXPECT_THROW(checkExportSettings(longCnpj, LayoutId::Posicoes127), Error);
  // The other layouts have no such field.
  EXPECT_NO_THROW(checkExportSettings(longCnpj, LayoutId::Tessaron));
  EXPECT_NO_THROW(checkExportSettings(longCnpj, LayoutId::Posicoes203));

  ExportSettings ebcdic;
  ebcdic.codePage = "IBM037";
  for (LayoutId id : {LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127})
    EXPECT_THROW(checkExportSettings(ebcdic, id), Error);
  // Default settings pass even the strictest layout, so their CNPJ and code page are acceptable.
  EXPECT_NO_THROW(checkExportSettings(ExportSettings{}, LayoutId::Posicoes127));
}

}  // namespace
}  // namespace etq
