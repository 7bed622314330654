#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/Element.h"
#include "report/ReportFont.h"
#include "report/TextElement.h"

namespace etq {

class BandLayout;
class FrameElement;
class LayoutContext;
class LineElement;
class PictureElement;
class TableElement;

// A horizontal strip of a report: a page header or footer, or a part of
// the body printed for every row of the data (or once without data).
// Elements are placed in millimetres from its top left corner; it is
// `height` tall unless an element stretches it. A body band with
// startsNewPage begins a new page unless it would be the first thing on
// one, which makes it a fixed page of a document. The band owns its
// elements; the references the add functions return stay valid as long as
// the band.
class Band {
 public:
  explicit Band(double heightMm = 0) : height(heightMm) {}
  Band(Band&&) = default;
  Band& operator=(Band&&) = default;

  std::string name;
  double height;
  bool startsNewPage = false;

  template <typename T>
  T& add(std::unique_ptr<T> element) {
    T& added = *element;
    m_elements.push_back(std::move(element));
    return added;
  }

  TextElement& addLabel(const QString& text, double left, double top, double width,
                        const ReportFont& font, TextAlign align = TextAlign::Left);
  TextElement& addField(const std::string& field, double left, double top, double width,
                        const ReportFont& font, TextAlign align = TextAlign::Left);
  // A data field wrapped at words within `width`; the band grows with it.
  TextElement& addMemo(const std::string& field, double left, double top, double width,
                       const ReportFont& font, TextAlign align = TextAlign::Left);
  // A fixed text wrapped at words within `width`; the band grows with it.
  TextElement& addWrappedText(const QString& text, double left, double top, double width,
                              const ReportFont& font, TextAlign align = TextAlign::Left);
  TextElement& addSystemText(SystemVariable variable, double left, double top, double width,
                             const ReportFont& font, TextAlign align = TextAlign::Left);
  LineElement& addHorizontalLine(double left, double top, double width, double weightPt);
  LineElement& addVerticalLine(double left, double top, double lengthMm, double weightPt);
  FrameElement& addFrame(double left, double top, double width, double tall, double penPt);
  PictureElement& addPicture(const QImage& image, double left, double top, double width,
                             double tall);
  TableElement& addTable(double left, double top);

  const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
  // The element of that name, or null.
  Element* find(std::string_view elementName) const;
  // The element of that name if it is a T, or null.
  template <typename T>
  T* findAs(std::string_view elementName) const {
    return dynamic_cast<T*>(find(elementName));
  }

 private:
  std::vector<std::unique_ptr<Element>> m_elements;
};

// The band laid out for the context's row and page.
BandLayout layoutBand(const Band& band, LayoutContext& context);

}  // namespace etq
