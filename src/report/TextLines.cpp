#include "report/TextLines.h"

#include <QTextLayout>
#include <QTextOption>

#include "report/LayoutContext.h"
#include "report/Units.h"

namespace etq {

namespace {

double alignedX(double lineWidth, double boxWidth, TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Right:
      return boxWidth - lineWidth;
    case TextAlign::Center:
      return (boxWidth - lineWidth) / 2;
  }
  return 0;
}

QString withoutTrailingSpaces(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line.at(end - 1).isSpace()) --end;
  return line.left(end);
}

// Unshaped (see toQFont), Qt draws a combining accent where the font puts
// it after its letter's advance: in Liberation Sans a tilde lands on the
// next letter, on the screen and in a PDF alike. Composed, a letter and
// its accent are one glyph of the font. Accents that compose with no
// letter stay as typed.
QString withComposedAccents(const QString& text) {
  for (QChar c : text)
    if (c.isMark()) return text.normalized(QString::NormalizationForm_C);
  return text;
}

void addLine(std::vector<TextLine>& lines, const QString& text, const FontEntry& font,
             double widthMm, TextAlign align) {
  const QString shown = withoutTrailingSpaces(text);
  lines.push_back({shown, alignedX(font.widthOf(shown), widthMm, align)});
}

void wrapParagraph(std::vector<TextLine>& lines, const QString& paragraph, const FontEntry& font,
                   double widthMm, TextAlign align) {
  if (paragraph.isEmpty()) {
    lines.push_back({QString(), 0});
    return;
  }
  // What fits stays one line, as the text layout would leave it.
  if (font.widthOf(paragraph) <= widthMm) {
    addLine(lines, paragraph, font, widthMm, align);
    return;
  }
  QTextLayout layout(paragraph, font.font, layoutDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const double widthPx = widthMm * pixelsPerMm(kLayoutDpi);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(widthPx);
    addLine(lines, paragraph.mid(line.textStart(), line.textLength()), font, widthMm, align);
  }
  layout.endLayout();
}

void addParagraph(std::vector<TextLine>& lines, const QString& paragraph, const FontEntry& font,
                  double widthMm, TextAlign align, bool wrap) {
  if (wrap && widthMm > kMmEpsilon)
    wrapParagraph(lines, paragraph, font, widthMm, align);
  else
    addLine(lines, paragraph, font, widthMm, align);
}

}  // namespace

std::vector<TextLine> breakLines(const QString& typed, const FontEntry& font, double widthMm,
                                 TextAlign align, bool wrap) {
  const QString text = withComposedAccents(typed);
  std::vector<TextLine> lines;
  if (!text.contains(u'\n') && !text.contains(u'\r')) {
    addParagraph(lines, text, font, widthMm, align, wrap);
    return lines;
  }
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(u'\r', u'\n');
  const QStringList paragraphs = normalised.split(u'\n');
  for (const QString& paragraph : paragraphs)
    addParagraph(lines, paragraph, font, widthMm, align, wrap);
  return lines;
}

}  // namespace etq
