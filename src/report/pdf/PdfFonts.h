#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QFont;
class QRawFont;

namespace etq {

class PageList;
class PdfObjectWriter;
class TrueTypeFace;

// The fonts of one PDF file: the faces its texts are drawn in, each
// embedded once at the end with only the glyphs drawn, with the widths and
// the characters of those glyphs (so the text can be copied and searched).
class PdfFonts {
 public:
  // Glyphs of one face. Without offsets they stand side by side by their
  // advances; with them, each at its offset (points, right and down from
  // the text's origin).
  // `missing`: glyph 0, the face's missing-glyph box, drawn where the
  // screen draws a box for characters no installed font has.
  struct Run {
    int face = 0;
    std::vector<uint16_t> glyphs;
    std::vector<QPointF> offsets;
    bool missing = false;
  };
  // A font of the page list as the file uses it. No face (-1) for a font
  // Qt cannot size: its texts are not drawn.
  struct Use {
    int face = 0;
    double sizePt = 10;
    bool underline = false;
    // Where the screen draws the rule: its middle below the baseline and
    // its thickness, in points.
    double underlineMiddlePt = 0;
    double underlineThicknessPt = 0;
  };

  explicit PdfFonts(PdfObjectWriter& writer);
  ~PdfFonts();
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;

  const Use& use(const PageList& pages, uint16_t font);
  // The runs that draw `text` in `font`. Latin text maps character to
  // glyph in the font itself; anything else (another script, a character
  // the face lacks) goes through Qt's text layout, which picks the faces
  // that have it, as the screen does; a character that no face has gets
  // the font's own missing-glyph box.
  void shape(const PageList& pages, uint16_t font, const QString& text, std::vector<Run>& runs);

  // "/F3", the face's name in the page resources.
  std::string resourceName(int face) const { return "/F" + std::to_string(face); }
  // False for a face drawn as outlines (not TrueType).
  bool embeddable(int face) const;
  const QRawFont& raw(int face) const;
  // The advance of a glyph in points at `sizePt`.
  double advancePt(int face, uint16_t glyph, double sizePt) const;

  // The font entries of the resources ("/F0 12 0 R ...").
  std::string resourceEntries() const;
  // Writes every face's objects; once, at the end of the file.
  void writeAll();

 private:
  struct Face;
  // -1 for Qt's stand-in face (see isRealFace()).
  int faceOf(const QRawFont& raw);
  bool shapeDirectly(const Use& use, const QString& text, std::vector<Run>& runs);
  void shapeWithLayout(const QFont& font, int reportFace, const QString& text,
                       std::vector<Run>& runs);
  static void markCharacters(Face& face, const QRawFont& raw, const QList<uint>& characters,
                             const QList<quint32>& glyphs);
  void writeFace(Face& face);

  PdfObjectWriter& m_writer;
  std::vector<std::unique_ptr<Face>> m_faces;
  std::map<QString, int> m_faceByKey;
  const PageList* m_usesOf = nullptr;
  std::vector<std::unique_ptr<Use>> m_uses;  // by the page list's font index
};

}  // namespace etq
