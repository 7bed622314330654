#include "report/TextLines.h"

#include <QTextLayout>
#include <QTextOption>
#include <utility>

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

// Qt breaks a line where the next word would not fit, looking as far as
// the end of that word: in one word of many thousand letters each line
// measured the rest of the word, and the time grew with the square of
// its length. Qt gets a window of the text at a time instead, and of
// each window's lines all but the last are kept: they ended before the
// window did, so no text beyond it could have changed them.
constexpr qsizetype kWindowLength = 1024;

// Where a window from `from` ends: after `length` characters, moved on
// past a character's second half and past combining marks.
qsizetype windowEnd(const QString& text, qsizetype from, qsizetype length) {
  qsizetype end = from + length;
  if (end >= text.size()) return text.size();
  while (end < text.size() && (text.at(end).isLowSurrogate() || text.at(end).isMark())) ++end;
  return end;
}

// The lines Qt makes of text[from, end), as starts and lengths in `text`.
std::vector<std::pair<qsizetype, qsizetype>> qtLines(const QString& text, qsizetype from,
                                                     qsizetype end, const FontEntry& font,
                                                     double widthPx,
                                                     Qt::LayoutDirection direction) {
  QTextLayout layout(text.mid(from, end - from), font.font, layoutDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A window of a paragraph keeps the paragraph's direction.
  option.setTextDirection(direction);
  layout.setTextOption(option);
  std::vector<std::pair<qsizetype, qsizetype>> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(widthPx);
    lines.emplace_back(from + line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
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
  const double widthPx = widthMm * pixelsPerMm(kLayoutDpi);
  const Qt::LayoutDirection direction =
      paragraph.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  qsizetype from = 0, length = kWindowLength;
  while (from < paragraph.size()) {
    const qsizetype end = windowEnd(paragraph, from, length);
    auto window = qtLines(paragraph, from, end, font, widthPx, direction);
    const bool toTheEnd = end == paragraph.size();
    if (!toTheEnd && !window.empty()) window.pop_back();
    const qsizetype next = toTheEnd         ? end
                           : window.empty() ? from
                                            : window.back().first + window.back().second;
    if (next <= from) {
      // One line takes the whole window: a wider one.
      length *= 2;
      continue;
    }
    for (const auto& [start, count] : window)
      addLine(lines, paragraph.mid(start, count), font, widthMm, align);
    from = next;
    length = kWindowLength;
  }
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
