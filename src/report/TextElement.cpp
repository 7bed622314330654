/*
 * Resolves a text element's source to a string and lays it out as one text run per non-empty line,
 * stacked at the font's line spacing.
 */
#include "report/TextElement.h"

#include "engine/Query.h"
#include "report/BandLayout.h"
#include "report/FieldText.h"
#include "report/LayoutContext.h"

namespace etq {

namespace {

QString sourceText(const TextElement::Source& source, const LayoutContext& context) {
  if (const auto* text = std::get_if<QString>(&source)) return *text;
  if (const auto* field = std::get_if<FieldRef>(&source)) {
    // With no current row, as when the body is laid out without a pipeline or once for an empty
    // query, the field prints empty.
    if (!context.row) return QString();
    const Value& value = context.row->fieldByName(field->field);
    return field->format ? field->format(value) : defaultFieldText(value);
  }
  switch (std::get<SystemVariable>(source)) {
    case SystemVariable::PrintDate:
      return context.printDateText();
    case SystemVariable::PageNumber:
      return QString::number(context.pageNumber);
  }
  return QString();
}

}  // namespace

QString TextElement::textFor(const LayoutContext& context) const {
  return prefix + sourceText(source, context);
}

double TextElement::layout(LayoutContext& context, BandLayout& out) const {
  const FontEntry& f = context.font(font);
  const std::vector<TextLine> lines = breakLines(textFor(context), f, width, alignment, wordWrap);
  // Clipped to its box only when the text neither grows nor wraps.
  const bool clip = !autoSize && !wordWrap;
  double y = top;
  for (const TextLine& line : lines) {
    if (!line.text.isEmpty()) {
      TextRun run{QPointF(left + line.x, y + f.ascent), line.text, f.index, QRectF()};
      if (clip) run.clip = QRectF(left, y, width, f.lineSpacing);
      out.addWhole(std::move(run), y, y + f.lineSpacing);
    }
    y += f.lineSpacing;
  }
  // Empty lines still advance y, and breakLines yields at least one line, so an empty text takes
  // one line's height; three lines at 4.2 mm return 12.6.
  return y - top;
}

}  // namespace etq
