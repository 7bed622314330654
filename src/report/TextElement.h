#pragma once

#include <QString>
#include <functional>
#include <string>
#include <variant>

#include "report/Element.h"
#include "report/ReportFont.h"
#include "report/TextLines.h"

namespace etq {

class Value;

// What the report fills in by itself.
enum class SystemVariable {
  PrintDate,   // the date the generation started, in the report's date format
  PageNumber,  // the number of the page the element is on
};

// A field of the data pipeline's current row; `format` turns its value
// into text (default: defaultFieldText).
struct FieldRef {
  std::string field;
  std::function<QString(const Value&)> format;
};

// A text: a fixed label, a data field or a system variable, in one font,
// aligned in its box. One line per line break of the text; with wordWrap
// it is also wrapped at words within `width` and stretches: the band grows
// with it and, when taller than a page, goes on over the next pages line by
// line. Without autoSize a single-line text is cut at its box; otherwise it
// is drawn whole (a right-aligned number wider than its box grows to the
// left).
class TextElement : public Element {
 public:
  using Source = std::variant<QString, FieldRef, SystemVariable>;

  Source source;
  ReportFont font;
  TextAlign alignment = TextAlign::Left;
  bool wordWrap = false;
  bool autoSize = true;
  // Written before the text, so a label moves with a value whose width
  // varies ("Página " and the page number, right-aligned as one).
  QString prefix;

  void setText(QString text) { source = std::move(text); }
  // The text for the current row and page.
  QString textFor(const LayoutContext& context) const;

  double layout(LayoutContext& context, BandLayout& out) const override;
  bool stretches() const override { return wordWrap; }
};

}  // namespace etq
