// Text taken from a report's PDF (copied, searched, read aloud) is the text
// of the definition, in the order a reader expects.
#include <gtest/gtest.h>

#include "PdfReadBack.h"
#include "TempDir.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/TableElement.h"

namespace etq {
namespace {

class PdfText : public testing::TestWithParam<const char*> {};

// Fonts with ligatures would put one glyph for "fi" or "fl", which comes
// back as a single character (U+FB01, U+FB02) and breaks searching.
TEST_P(PdfText, LettersComeBackAsTyped) {
  const QString typed = QStringLiteral("fixo fluxo fiscal ffi ffl Código Fornecedor");
  Report r;
  r.addDetail(10).addLabel(typed, 10, 0, 190, ReportFont{GetParam(), 10});
  test::TempDir dir;
  const std::string text = test::pdfRawText(test::pdfOf(r, dir / "texto.pdf"));
  EXPECT_NE(text.find(typed.toStdString()), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfText,
                         testing::Values("Arial", "Tahoma", "Times New Roman", "Courier New"));

// A note over several rows belongs to its first row: text read in drawing
// order gives that row, the note, then the rows below.
TEST(PdfTextOrder, ATableReadsRowByRowWithANoteAfterItsFirstRowsCells) {
  Report r;
  TableElement& table = r.addDetail(0).addTable(10, 10);
  table.columns = {{QStringLiteral("Posição"), 30, TextAlign::Left},
                   {QStringLiteral("Descrição"), 60, TextAlign::Left},
                   {QStringLiteral("Restrição"), 40, TextAlign::Left}};
  table.rows = {{"A1", "um", ""}, {"A2", "dois", ""}, {"A3", "tres", ""}, {"A4", "quatro", "fim"}};
  table.spans = {{2, 1, 2, QStringLiteral("NOTA")}};
  test::TempDir dir;
  const std::vector<std::string> lines =
      test::linesOf(test::pdfRawText(test::pdfOf(r, dir / "texto.pdf")));
  const std::vector<std::string> expected = {"Posição Descrição Restrição", "A1 um", "A2 dois NOTA",
                                             "A3 tres", "A4 quatro fim"};
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

}  // namespace
}  // namespace etq
