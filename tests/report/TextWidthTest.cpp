// Latin text is measured from the face's own advances instead of a Qt
// text layout per text; the widths must be the ones Qt gives, or lines
// would break and align differently.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "report/DisplayList.h"
#include "report/LayoutContext.h"
#include "report/ReportFont.h"
#include "report/Units.h"

namespace etq {
namespace {

TEST(TextWidth, LatinWidthsAreQtsForEveryReportFont) {
  const QStringList texts = {QStringLiteral("AVATAR Toque Wa Yo LT"),
                             QStringLiteral("3100000023 54.500 1.234,567"),
                             QStringLiteral("Relação Peças Líquido ÇÃÕ àéîõü"),
                             QStringLiteral("fi fl ffi — «» ‰ €"), QStringLiteral("   espaços   ")};
  PageList pages;
  LayoutContext context(pages, nullptr, 0);
  for (const char* name : {"Arial", "Tahoma", "Times New Roman", "Courier New"})
    for (double size : {7.0, 8.0, 10.0, 14.5})
      for (bool bold : {false, true}) {
        const FontEntry& entry = context.font(ReportFont{name, size, bold});
        ASSERT_NE(entry.face, nullptr) << name;
        const QFontMetricsF qt(entry.font, layoutDevice());
        for (const QString& text : texts)
          EXPECT_NEAR(entry.widthOf(text), qt.horizontalAdvance(text) / pixelsPerMm(kLayoutDpi),
                      1e-9)
              << name << " " << size << (bold ? " bold " : " ") << text.toStdString();
      }
}

}  // namespace
}  // namespace etq
