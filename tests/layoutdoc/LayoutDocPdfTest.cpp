// The layout documents as PDF files: their texts come back exactly, in
// reading order, on A4 sheets that each carry the background picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "LayoutDocTestUtil.h"
#include "PdfReadBack.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "layoutdoc/LayoutDocuments.h"
#include "report/ReportFont.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

constexpr const char* kCnpj = "12.345.678/0001-95";

class LayoutDocPdf : public testing::TestWithParam<test::DocCase> {
 protected:
  // The document of the case, written to a PDF file once per test.
  const std::string& pdf() {
    if (m_path.empty()) {
      Report report = layoutDoc(GetParam().layout, kCnpj);
      m_path = m_dir / (std::string(GetParam().key) + ".pdf");
      test::writeReportPdf(report, m_path);
    }
    return m_path;
  }

 private:
  test::TempDir m_dir;
  std::string m_path;
};

TEST_P(LayoutDocPdf, HasItsNumberOfA4Pages) {
  ASSERT_EQ(test::pdfPageCount(pdf()), GetParam().pages);
  const QSizeF size = test::pdfPageSizeMm(pdf());
  EXPECT_NEAR(size.width(), 210, 0.5);
  EXPECT_NEAR(size.height(), 297, 0.5);
}

// Nothing but the page's lines, the column titles and the rows, each row's
// cells left to right: a reader copying the text gets the table as printed.
TEST_P(LayoutDocPdf, EveryPageReadsItsLinesThenItsTableRowByRow) {
  const auto pages = test::docPages(GetParam().layout);
  ASSERT_EQ(static_cast<int>(pages.size()), GetParam().pages);
  for (size_t i = 0; i < pages.size(); ++i) {
    const int page = static_cast<int>(i) + 1;
    EXPECT_EQ(test::collapsedBlanks(test::pdfRawText(pdf(), page, page)),
              test::expectedPageText(pages[i], kCnpj))
        << "page " << page;
  }
}

// Tahoma, through the report fonts' mapping: its stand-in, plain and bold,
// and no other font.
TEST_P(LayoutDocPdf, IsSetInTahomasStandIn) {
  const std::string family = freeFontFamily(QStringLiteral("Tahoma")).remove(' ').toStdString();
  std::vector<std::string> fonts;  // below the two heading lines of "pdffonts"
  for (const std::string& line : test::linesOf(test::pdfFonts(pdf())))
    if (!line.starts_with("name") && !line.starts_with("---"))
      fonts.push_back(line.substr(0, line.find(' ')));
  std::sort(fonts.begin(), fonts.end());
  EXPECT_EQ(fonts, (std::vector<std::string>{family, family + "-Bold"}));
}

TEST_P(LayoutDocPdf, EveryPageLiesOnTheWholeSheetBackground) {
  const std::vector<test::PdfImage> images = test::pdfImages(pdf());
  ASSERT_EQ(static_cast<int>(images.size()), GetParam().pages);
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].page, static_cast<int>(i) + 1);
    EXPECT_NEAR(images[i].sizeMm.width(), 210, 0.5);
    EXPECT_NEAR(images[i].sizeMm.height(), 297, 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutDocPdf, testing::ValuesIn(test::kDocCases),
                         test::docCaseName);

// Texts the users know the documents by, slips included, written out here
// rather than taken from the documents' tables so that a "corrected" text
// shows up. Blanks are collapsed, as the PDF gives them.
struct KnownText {
  LayoutId layout;
  const char* text;
};

const KnownText kKnownTexts[] = {
    {LayoutId::Tessaron, "* tamanho 376 ou 447 bytes Posição Tipo Descrição Restrição"},
    {LayoutId::Tessaron, "7 a 15 Numérico Número do documento com 9 posições e zeros a esquerda"},
    {LayoutId::Tessaron,
     "165 a 171 Alfa-Numérico Brancos 171 a 171 Alfa-Numérico Preencger com "
     "TMV 174 a 174 Alfa-Numérico Brancos"},
    {LayoutId::Tessaron,
     "377 a 377 Numérico Banda (1 ou 2) Campos obrigatórios na caso o registro "
     "do aquivo tenha 447 bytes 378 a 381"},
    {LayoutId::Tessaron, "365 a 370 Numérico Tara Strech"},
    {LayoutId::Tessaron, "Lay-Out Importação de Produtos - Padrão CSV"},
    {LayoutId::Tessaron,
     "As informações devem ser separadas por \";\" Não precisa de tamanho fixo "
     "de campos As informações precisam seguir a ordem dos campos descritos "
     "abaixo O arquivo deverá possuir a extensão txt. Estrutura lógica do "
     "arquivo. Campo Descrição Restrição NúmeroCaixa"},
    {LayoutId::Posicoes203, "* tamanho = 203 bytes"},
    {LayoutId::Posicoes203, "168 a 170 Alfa-Numérico Preencger com TMV"},
    {LayoutId::Posicoes203,
     "179 a 203 Numérico Numero caixa + Brancos (10 Para o numero da caixa "
     "+ 15 brancos) Obrigatório"},
    {LayoutId::Posicoes127, "* tamanho = 128 bytes"},
    {LayoutId::Posicoes127, "58 a 76 Alfa-Numérico datacongresf - Formato: dd/mm/yyyy hh:mm:ss"},
    {LayoutId::Posicoes127,
     "96 a 113 Alfa-Numérico CNPJ do Destinatário - Texto Fixo Contendo: "
     "12.345.678/0001-95 Obrigatório"},
    {LayoutId::Posicoes127, "Rastreablidade - Texto Fixo Contendo: 00000000000000 Obrigatório"},
};

TEST(LayoutDocTexts, KnownTextsReadAsTheUsersKnowThem) {
  test::TempDir dir;
  for (const test::DocCase& c : test::kDocCases) {
    Report report = layoutDoc(c.layout, kCnpj);
    const std::string path = dir / (std::string(c.key) + ".pdf");
    test::writeReportPdf(report, path);
    const std::string text = test::collapsedBlanks(test::pdfRawText(path));
    EXPECT_EQ(text.rfind("Leiaute Importação de Produtos Informações gerais sobre o arquivo. As "
                         "informações do tipo numérica deverão ser preenchidas com zeros à "
                         "esquerda e as informações alfa-numéricas deverão ser alinhadas à "
                         "esquerda, preenchida com espaços em branco à direita. O arquivo deverá "
                         "possuir a extensão txt. Estrutura lógica do arquivo. * tamanho",
                         0),
              0u)
        << c.key << ": " << text;
    for (const KnownText& known : kKnownTexts) {
      if (known.layout == c.layout) {
        EXPECT_NE(text.find(known.text), std::string::npos) << c.key << ": " << known.text;
      }
    }
  }
}

// The double blanks of the texts are kept up to the page; only the PDF
// reader collapses them.
TEST(LayoutDocTexts, DoubleBlanksReachThePage) {
  Report report = layoutDoc(LayoutId::Posicoes127, kCnpj);
  const auto pages = generateReport(report);
  const QString page = test::joinedText(*pages, 0);
  for (const char* typed :
       {"As informações  do tipo  numérica deverão  ser  preenchidas com zeros",
        "preenchida com espaços  em branco à direita.", "Número Caixa  - Formato: 999999999999"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(typed))) << typed;
}

TEST(LayoutDocTexts, A127DocumentWithACnpjThatCannotFillItsFieldIsRefused) {
  EXPECT_THROW(layout127Doc("123"), Error);
  EXPECT_THROW(layout127Doc(""), Error);
}

}  // namespace
}  // namespace etq
