#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

#include "export/Layouts.h"
#include "layoutdoc/DocPage.h"

namespace etq {
struct Report;
}

namespace etq::test {

// The three documents, for table-driven tests.
struct DocCase {
  LayoutId layout;
  const char* key;  // as --layout takes it
  int pages;
};
inline constexpr DocCase kDocCases[] = {
    {LayoutId::Tessaron, "tessaron", 3},
    {LayoutId::Posicoes203, "203", 1},
    {LayoutId::Posicoes127, "127", 1},
};
inline void PrintTo(const DocCase& c, std::ostream* os) { *os << c.key; }
inline std::string docCaseName(const testing::TestParamInfo<DocCase>& info) {
  return std::string("L") + info.param.key;
}

std::span<const layoutdoc::DocPage> docPages(LayoutId layout);

// Runs of blanks, tabs, line breaks and form feeds become one blank, and
// none is left at either end.
std::string collapsedBlanks(const std::string& text);

// What a page should read in drawing order, blanks aside: its lines, the
// column titles, then each row's cells left to right, a note with the first
// row it covers; kCnpjDestinatarioMark stands for `cnpj`.
std::string expectedPageText(const layoutdoc::DocPage& page, const std::string& cnpj);

// Generates the report and writes it to `path`.
void writeReportPdf(Report& report, const std::string& path);

}  // namespace etq::test
