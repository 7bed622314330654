#include "report/ReportFont.h"

#include <array>
#include <utility>

namespace etq {

namespace {

struct Substitute {
  const char* windowsName;
  const char* freeFamily;
};

// Kept explicit rather than left to fontconfig's rules, so a report looks
// the same on every machine that has the two font packages.
constexpr std::array kSubstitutes{
    Substitute{"Arial", "Liberation Sans"},
    Substitute{"Helvetica", "Liberation Sans"},
    Substitute{"Times New Roman", "Liberation Serif"},
    Substitute{"Courier New", "Liberation Mono"},
    Substitute{"Tahoma", "DejaVu Sans"},
    Substitute{"Verdana", "DejaVu Sans"},
    Substitute{"MS Sans Serif", "DejaVu Sans"},
};

}  // namespace

QString freeFontFamily(const QString& name) {
  const QString trimmed = name.trimmed();
  for (const Substitute& s : kSubstitutes)
    if (trimmed.compare(QLatin1String(s.windowsName), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(s.freeFamily);
  return trimmed;
}

QFont toQFont(const ReportFont& font) {
  QFont f(freeFontFamily(font.name));
  f.setPointSizeF(font.size > 0 ? font.size : 10);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Latin text needs no shaping; shaped, DejaVu Sans draws "fi" and "fl" as
  // one glyph, which a PDF gives back as one character (U+FB01), so the
  // text copied or searched in it would not be the text printed.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

}  // namespace etq
