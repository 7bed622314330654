/*
 * Builds a band's elements and lays the band out for one row. The add functions create each
 * element with its position and width through makeText or placed, set the fields of its kind and
 * hand ownership to the band. layoutBand asks every element to lay itself out into one BandLayout
 * and grows the band's height for the elements that stretch.
 */
#include "report/Band.h"

#include <algorithm>

#include "report/BandLayout.h"
#include "report/ShapeElements.h"
#include "report/TableElement.h"
#include "report/Units.h"

namespace etq {

namespace {

// Text elements get no height here, only position, width, font and alignment.
std::unique_ptr<TextElement> makeText(TextElement::Source source, double left, double top,
                                      double width, const ReportFont& font, TextAlign align) {
  auto text = std::make_unique<TextElement>();
  text->source = std::move(source);
  text->left = left;
  text->top = top;
  text->width = width;
  text->font = font;
  text->alignment = align;
  return text;
}

// For any element type with left, top, width and height; the caller sets the rest.
template <typename T>
std::unique_ptr<T> placed(double left, double top, double width, double height) {
  auto element = std::make_unique<T>();
  element->left = left;
  element->top = top;
  element->width = width;
  element->height = height;
  return element;
}

}  // namespace

TextElement& Band::addLabel(const QString& text, double left, double top, double width,
                            const ReportFont& font, TextAlign align) {
  // The QString becomes a fixed-text source; fields and system variables go through the same
  // makeText with their own source kind.
  return add(makeText(text, left, top, width, font, align));
}

TextElement& Band::addField(const std::string& field, double left, double top, double width,
                            const ReportFont& font, TextAlign align) {
  // The second part of the FieldRef is left empty.
  return add(makeText(FieldRef{field, {}}, left, top, width, font, align));
}

TextElement& Band::addMemo(const std::string& field, double left, double top, double width,
                           const ReportFont& font, TextAlign align) {
  // A field with wrapping turned on, so its height follows the text.
  TextElement& memo = addField(field, left, top, width, font, align);
  memo.wordWrap = true;
  return memo;
}

TextElement& Band::addWrappedText(const QString& text, double left, double top, double width,
                                  const ReportFont& font, TextAlign align) {
  TextElement& memo = addLabel(text, left, top, width, font, align);
  memo.wordWrap = true;
  return memo;
}

TextElement& Band::addSystemText(SystemVariable variable, double left, double top, double width,
                                 const ReportFont& font, TextAlign align) {
  return add(makeText(variable, left, top, width, font, align));
}

LineElement& Band::addHorizontalLine(double left, double top, double width, double weightPt) {
  // A horizontal line keeps its length in width and has zero height.
  auto line = placed<LineElement>(left, top, width, 0);
  line->weightPt = weightPt;
  return add(std::move(line));
}

LineElement& Band::addVerticalLine(double left, double top, double lengthMm, double weightPt) {
  // A vertical line keeps its length in height and has zero width; the flag says which way it
  // runs.
  auto line = placed<LineElement>(left, top, 0, lengthMm);
  line->vertical = true;
  line->weightPt = weightPt;
  return add(std::move(line));
}

FrameElement& Band::addFrame(double left, double top, double width, double tall, double penPt) {
  auto frame = placed<FrameElement>(left, top, width, tall);
  frame->penPt = penPt;
  return add(std::move(frame));
}

PictureElement& Band::addPicture(const QImage& image, double left, double top, double width,
                                 double tall) {
  auto picture = placed<PictureElement>(left, top, width, tall);
  picture->image = image;
  return add(std::move(picture));
}

TableElement& Band::addTable(double left, double top) {
  // Placed with zero width and height.
  return add(placed<TableElement>(left, top, 0, 0));
}

Element* Band::find(std::string_view elementName) const {
  // The first element of that name wins; a later one with the same name is never found.
  for (const auto& e : m_elements)
    if (e->name == elementName) return e.get();
  return nullptr;
}

BandLayout layoutBand(const Band& band, LayoutContext& context) {
  BandLayout out;
  double height = band.height;
  for (const auto& element : band.elements()) {
    // Every element is laid out; only the stretching ones can change the height.
    const double taken = element->layout(context, out);
    if (!element->stretches()) continue;
    // A stretching element without a height of its own reaches to the
    // band's bottom; what lay below it stays below it.
    const double nominal =
        element->height > kMmEpsilon ? element->height : std::max(0.0, band.height - element->top);
    const double below = std::max(0.0, band.height - (element->top + nominal));
    // The band never shrinks below its own height; with several stretching elements the tallest
    // result wins.
    height = std::max(height, element->top + taken + below);
  }
  out.setHeight(height);
  return out;
}

}  // namespace etq
