/*
 * Turns one page's draw items into a PDF content stream. pdfPageContent visits the items in order
 * with a ContentWriter, which converts millimetres to points and flips y from the sheet's top. The
 * writer tracks text state (inside BT/ET, current font and size) and stroke state (width and cap),
 * so unchanged operators are left out. Text is shaped by PdfFonts; images are named through the
 * callback. take() closes any open text object and returns the stream.
 */
#include "report/pdf/PdfPageContent.h"

#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <variant>

#include "report/DisplayList.h"
#include "report/Units.h"
#include "report/pdf/PdfFonts.h"
#include "report/pdf/PdfObjects.h"

namespace etq {

namespace {

class ContentWriter {
 public:
  ContentWriter(const PageList& pages, PdfFonts& fonts,
                const std::function<std::string(uint32_t)>& imageName)
      : m_pages(pages),
        m_fonts(fonts),
        m_imageName(imageName),
        m_sheetHeight(pages.paperSize().height()) {}

  std::string take() {
    endText();
    return std::move(m_out);
  }

  void operator()(const TextRun& run) {
    m_runs.clear();
    m_fonts.shape(m_pages, run.font, run.text, m_runs);
    if (m_runs.empty()) return;
    const PdfFonts::Use& use = m_fonts.use(m_pages, run.font);
    const double x = px(run.origin.x()), y = py(run.origin.y());
    // q and W are not allowed inside a text object, so the text object is closed before the clip
    // is saved and set.
    if (!run.clip.isNull()) {
      endText();
      m_out += "q ";
      rect(run.clip);
      m_out += "W n\n";
    }
    // A box carries no character: the text it stands in for goes with it,
    // so copying and searching still find it.
    const bool boxes =
        std::any_of(m_runs.begin(), m_runs.end(), [](const PdfFonts::Run& r) { return r.missing; });
    if (boxes) {
      endText();
      m_out += "/Span << /ActualText " + pdfTextString(run.text) + " >> BDC\n";
    }
    double width = 0;
    // Every run starts at the same origin, so the text's width is the widest run's extent.
    for (const PdfFonts::Run& glyphs : m_runs)
      width = std::max(width, draw(glyphs, use.sizePt, x, y));
    if (boxes) {
      endText();
      m_out += "EMC\n";
    }
    if (use.underline) underline(use, x, y, width);
    if (!run.clip.isNull()) {
      endText();
      m_out += "Q\n";
      // Q brought back the state from before q.
      m_lineWidth = -1;
      m_cap = -1;
    }
  }

  void operator()(const LineRun& run) {
    endText();
    // Lines are stroked with butt caps (0) and boxes with projecting square caps (2).
    stroke(run.widthPt, 0);
    number(px(run.line.x1()));
    number(py(run.line.y1()));
    m_out += "m ";
    number(px(run.line.x2()));
    number(py(run.line.y2()));
    m_out += "l S\n";
  }

  void operator()(const BoxRun& run) {
    endText();
    stroke(run.penPt, 2);
    rect(run.rect);
    m_out += "S\n";
  }

  void operator()(const ImageRun& run) {
    endText();
    m_out += "q ";
    // cm maps the image's unit square onto the rectangle, placed with its bottom-left corner on
    // the sheet: a width of 20 mm scales by 56.693 pt.
    number(run.rect.width() * kPointsPerMm);
    m_out += "0 0 ";
    number(run.rect.height() * kPointsPerMm);
    number(px(run.rect.left()));
    number(py(run.rect.bottom()));
    m_out += "cm " + m_imageName(run.image) + " Do Q\n";
  }

 private:
  double px(double mm) const { return mm * kPointsPerMm; }
  // PDF y grows upward from the bottom: on a 297 mm sheet, 10 mm down becomes 287 mm up, or
  // 813.543 pt.
  double py(double mm) const { return (m_sheetHeight - mm) * kPointsPerMm; }
  void number(double v) {
    appendNumber(m_out, v);
    m_out += ' ';
  }
  void rect(const QRectF& mm) {
    number(px(mm.left()));
    // re takes the lower-left corner, which is the millimetre rectangle's bottom edge.
    number(py(mm.bottom()));
    number(mm.width() * kPointsPerMm);
    number(mm.height() * kPointsPerMm);
    m_out += "re ";
  }
  void stroke(double widthPt, int cap) {
    // -1 never matches a real width or cap, so the first stroke, and the first after a Q, always
    // writes them.
    if (widthPt != m_lineWidth) {
      number(widthPt);
      m_out += "w ";
      m_lineWidth = widthPt;
    }
    if (cap != m_cap) {
      m_out += std::to_string(cap) + " J 0 j ";
      m_cap = cap;
    }
  }
  void beginText() {
    if (m_inText) return;
    m_out += "BT\n";
    m_inText = true;
    // A new BT starts with no font chosen, so the next draw writes Tf.
    m_font = -1;
  }
  void endText() {
    if (!m_inText) return;
    m_out += "ET\n";
    m_inText = false;
  }
  void glyphHex(uint16_t glyph) {
    static const char kHex[] = "0123456789ABCDEF";
    // A glyph becomes four big-endian hex digits: glyph 300 gives 012C.
    const char digits[4] = {kHex[glyph >> 12], kHex[(glyph >> 8) & 15], kHex[(glyph >> 4) & 15],
                            kHex[glyph & 15]};
    m_out.append(digits, 4);
  }
  void moveTo(double x, double y) {
    m_out += "1 0 0 1 ";
    number(x);
    number(y);
    m_out += "Tm ";
  }

  // Returns the width the glyphs take, in points.
  double draw(const PdfFonts::Run& run, double sizePt, double x, double y) {
    if (!m_fonts.embeddable(run.face)) return outline(run, sizePt, x, y);
    beginText();
    if (run.face != m_font || sizePt != m_size) {
      m_out += m_fonts.resourceName(run.face) + ' ';
      number(sizePt);
      m_out += "Tf ";
      m_font = run.face;
      m_size = sizePt;
    }
    if (run.offsets.empty()) {
      // Tm sets the position absolutely, so each run or glyph is placed from the text's origin and
      // not from the previous one.
      moveTo(x, y);
      m_out += '<';
      double width = 0;
      for (uint16_t g : run.glyphs) {
        glyphHex(g);
        width += m_fonts.advancePt(run.face, g, sizePt);
      }
      m_out += ">Tj\n";
      return width;
    }
    double right = 0;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      // Offsets grow downward and PDF y grows upward, so the y offset is subtracted.
      moveTo(x + run.offsets[i].x(), y - run.offsets[i].y());
      m_out += '<';
      glyphHex(run.glyphs[i]);
      m_out += ">Tj ";
      right =
          std::max(right, run.offsets[i].x() + m_fonts.advancePt(run.face, run.glyphs[i], sizePt));
    }
    m_out += '\n';
    return right;
  }

  // A face that cannot be embedded: its glyphs filled as shapes.
  double outline(const PdfFonts::Run& run, double sizePt, double x, double y) {
    endText();
    const QRawFont& raw = m_fonts.raw(run.face);
    // Glyph paths and advances are in the raw font's pixels; this factor turns them into points at
    // the text's size.
    const double scale = sizePt / std::max(1.0, raw.pixelSize());
    const QList<QPointF> advances =
        raw.advancesForGlyphIndexes(QList<quint32>(run.glyphs.begin(), run.glyphs.end()));
    double pen = 0;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      const QPointF at = run.offsets.empty() ? QPointF(pen, 0) : run.offsets[i];
      const QPainterPath path = raw.pathForGlyph(run.glyphs[i]);
      for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element el = path.elementAt(e);
        number(x + at.x() + el.x * scale);
        number(y - at.y() - el.y * scale);
        if (el.isMoveTo())
          m_out += "m ";
        else if (el.isLineTo())
          m_out += "l ";
        else if (el.type == QPainterPath::CurveToElement) {
          // The two points that follow complete the curve.
          for (int k = 1; k <= 2 && e + 1 < path.elementCount(); ++k) {
            const QPainterPath::Element c = path.elementAt(++e);
            number(x + at.x() + c.x * scale);
            number(y - at.y() - c.y * scale);
          }
          m_out += "c ";
        }
      }
      if (!path.isEmpty()) m_out += "f\n";
      if (i < static_cast<size_t>(advances.size()))
        pen += advances[static_cast<qsizetype>(i)].x() * scale;
    }
    return run.offsets.empty() ? pen : 0;
  }

  void underline(const PdfFonts::Use& use, double x, double y, double width) {
    endText();
    const double thickness = use.underlineThicknessPt;
    number(x);
    // The rule's middle lies underlineMiddlePt below the baseline. With y 100, a middle of 1.5 and
    // a thickness of 1, the rectangle runs from 98 to 99.
    number(y - use.underlineMiddlePt - thickness / 2);
    number(width);
    number(thickness);
    m_out += "re f\n";
  }

  const PageList& m_pages;
  PdfFonts& m_fonts;
  const std::function<std::string(uint32_t)>& m_imageName;
  double m_sheetHeight;
  std::string m_out;
  std::vector<PdfFonts::Run> m_runs;
  bool m_inText = false;
  int m_font = -1;
  double m_size = 0;
  double m_lineWidth = -1;
  int m_cap = -1;
};

}  // namespace

std::string pdfPageContent(const PageList& pages, int index, PdfFonts& fonts,
                           const std::function<std::string(uint32_t image)>& imageName) {
  ContentWriter writer(pages, fonts, imageName);
  // Items are written in list order, so a later item draws over an earlier one.
  for (const DrawItem& item : pages.page(index).items) std::visit(writer, item);
  return writer.take();
}

}  // namespace etq
