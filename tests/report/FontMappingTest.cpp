/*
 * Tests that report font names from Windows map to free families. freeFontFamily gives the family
 * that replaces the name, toQFont resolves to that installed family, and a PDF written from a
 * generated report embeds it. Each FontCase is one name, checked by all three.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <regex>

#include "PdfReadBack.h"
#include "TempDir.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportFont.h"
#include "report/ReportGenerator.h"

namespace etq {
namespace {

struct FontCase {
  const char* windowsName;
  const char* freeFamily;
  const char* embeddedName;  // as pdffonts lists it
};

class FontMapping : public testing::TestWithParam<FontCase> {};

// The family stands in for the name, is installed, and is what a PDF embeds.
TEST_P(FontMapping, AWindowsFontPrintsInItsFreeStandIn) {
  const FontCase c = GetParam();
  EXPECT_EQ(freeFontFamily(c.windowsName), c.freeFamily);
  // QFontInfo reports the family actually matched, so this fails if the replacing family is not
  // installed.
  EXPECT_EQ(QFontInfo(toQFont(ReportFont{c.windowsName, 10})).family(), c.freeFamily);

  Report r;
  r.addDetail(10).addLabel(QStringLiteral("Relação"), 10, 0, 100, ReportFont{c.windowsName, 10});
  test::TempDir dir;
  const std::string path = dir / "font.pdf";
  writePdf(*generateReport(r), QString::fromStdString(path), "Report");
  const std::string fonts = test::pdfFonts(path);
  EXPECT_TRUE(
      std::regex_search(fonts, std::regex(std::string(c.embeddedName) + " .*Identity-H\\s+yes")))
      << "not embedded:\n"
      << fonts;
  // The accented text must read back from the page, so the embedded glyphs map back to their
  // characters.
  EXPECT_NE(test::pdfPageText(path, 1).find("Relação"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontMapping,
    testing::Values(FontCase{"Arial", "Liberation Sans", "LiberationSans"},
                    FontCase{"arial", "Liberation Sans", "LiberationSans"},
                    FontCase{"Tahoma", "DejaVu Sans", "DejaVuSans"},
                    FontCase{"MS Sans Serif", "DejaVu Sans", "DejaVuSans"},
                    FontCase{"Courier New", "Liberation Mono", "LiberationMono"},
                    FontCase{"Times New Roman", "Liberation Serif", "LiberationSerif"}));

TEST(FontMapping, OtherNamesAreLeftToFontconfig) {
  // A name without a mapping comes back unchanged.
  EXPECT_EQ(freeFontFamily("DejaVu Serif"), "DejaVu Serif");
}

TEST(FontMapping, BoldAndItalicAreKept) {
  const QFont f = toQFont(ReportFont{"Arial", 9, true, true});
  EXPECT_TRUE(QFontInfo(f).bold());
  EXPECT_TRUE(QFontInfo(f).italic());
  // The point size passes through unchanged.
  EXPECT_EQ(f.pointSizeF(), 9);
}

}  // namespace
}  // namespace etq
