#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <vector>

namespace etq {

// Characters drawn one glyph each, left to right, without shaping: what a
// Latin text holds. Soft hyphens, controls and other scripts are not.
bool drawnOneToOne(char16_t c);

// False for what Qt hands out where no installed font has a character (or
// a font is too small to size): a stand-in that draws boxes and has no
// family, no size and no tables. Its family must not be asked for: Qt
// reads it through a null pointer.
bool isRealFace(const QRawFont& raw);

// One face of a font as a PDF file embeds it: its measures in font units,
// its characters' glyphs, and a TrueType file that holds only the glyphs a
// document drew. Read from the tables of the face Qt resolved, so the PDF
// draws with the font the layout measured. A face without TrueType
// outlines (CFF, bitmaps) cannot be embedded this way: embeddable() is
// false and its glyphs are drawn as outlines. A table too short for what
// it claims throws IoError.
class TrueTypeFace {
 public:
  explicit TrueTypeFace(const QRawFont& raw);

  const QRawFont& raw() const { return m_raw; }
  bool embeddable() const { return m_embeddable; }
  QString postScriptName() const { return m_postScriptName; }
  int unitsPerEm() const { return m_unitsPerEm; }
  int glyphCount() const { return m_glyphCount; }

  // The glyph of a character of the Basic Multilingual Plane, 0 when the
  // face has none. Looked up once per character.
  uint16_t glyphOf(char16_t c);
  // Advance width in font units.
  int advance(uint16_t glyph) const;

  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }
  int capHeight() const { return m_capHeight; }
  double italicAngle() const { return m_italicAngle; }
  // xMin, yMin, xMax, yMax in font units.
  const int* boundingBox() const { return m_bbox; }

  // A TrueType file with every glyph of `used` (and the components of
  // composite ones, and glyph 0) and no other outline. Glyph numbers stay
  // as they are, so text written with them needs no renumbering.
  QByteArray subset(const std::vector<bool>& used) const;

 private:
  void readMeasures();
  void readNames();
  uint32_t glyphOffset(uint32_t glyph) const;

  QRawFont m_raw;
  bool m_embeddable = false;
  QString m_postScriptName;
  int m_unitsPerEm = 1000;
  int m_glyphCount = 0;
  int m_ascent = 0;
  int m_descent = 0;
  int m_capHeight = 0;
  double m_italicAngle = 0;
  int m_bbox[4] = {0, 0, 0, 0};
  bool m_longOffsets = false;
  int m_metricCount = 0;
  QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf;
  std::vector<uint16_t> m_glyphOfChar;  // 0xFFFF: not looked up yet
};

}  // namespace etq
