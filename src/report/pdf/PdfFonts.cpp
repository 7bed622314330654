/*
 * Turns report texts into glyph runs in embeddable faces and writes those faces into the PDF.
 * use() caches the face, size and underline of each font index of the current page list. shape()
 * maps text to glyphs in that face when each character has one, and otherwise lays it out with
 * QTextLayout, taking each glyph from the face Qt picked. Each drawn glyph is marked in its Face
 * with the character it stands for. writeAll, called once at the end, writes each face as a subset
 * of the marked glyphs, with their widths and a ToUnicode map.
 */
#include "report/pdf/PdfFonts.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "report/DisplayList.h"
#include "report/LayoutContext.h"
#include "report/pdf/PdfObjects.h"
#include "report/pdf/TrueTypeFace.h"

namespace etq {

// One face's state for the whole file: which glyph indexes were drawn and the character recorded
// for each. Both vectors are sized to the face's glyph count.
struct PdfFonts::Face {
  explicit Face(const QRawFont& raw) : face(raw) {
    used.assign(static_cast<size_t>(face.glyphCount()), false);
    unicode.assign(static_cast<size_t>(face.glyphCount()), 0);
  }
  void mark(uint16_t glyph, char32_t character) {
    // A glyph index outside the face's count is ignored rather than growing the vectors.
    if (glyph >= used.size()) return;
    used[glyph] = true;
    // A glyph keeps the first nonzero character recorded for it; marking with 0 only sets it as
    // used.
    if (!unicode[glyph]) unicode[glyph] = character;
  }

  TrueTypeFace face;
  int object = 0;
  std::vector<bool> used;
  std::vector<char32_t> unicode;
};

namespace {

// A font too small for Qt to size at the screen's resolution may still
// have a face at the layout's, where its texts were measured.
QRawFont primaryFace(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  return isRealFace(raw) ? raw : QRawFont::fromFont(QFont(font, layoutDevice()));
}

double pointSizeOf(const QFont& font) {
  if (font.pointSizeF() > 0) return font.pointSizeF();
  // A pixel-sized font is taken at 96 pixels per inch, so 16 px gives 12 pt; a font with neither
  // size gets 10 pt.
  return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 10;
}

std::string hex4(uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

std::string utf16Hex(char32_t c) {
  if (c < 0x10000) return hex4(c);
  c -= 0x10000;
  // A character past the basic plane becomes a surrogate pair: U+1F600 gives D83D DE00.
  return hex4(0xD800 + (c >> 10)) + hex4(0xDC00 + (c & 0x3FF));
}

std::string toUnicodeCMap(const std::vector<char32_t>& unicode) {
  std::vector<std::string> pairs;
  // Only glyphs with a recorded character get an entry, so a glyph without one copies as nothing.
  for (size_t g = 0; g < unicode.size(); ++g)
    if (unicode[g])
      pairs.push_back("<" + hex4(static_cast<uint32_t>(g)) + "> <" + utf16Hex(unicode[g]) + ">\n");
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Pairs go out in blocks of at most 100: 250 pairs make blocks of 100, 100 and 50.
  for (size_t i = 0; i < pairs.size(); i += 100) {
    const size_t n = std::min<size_t>(100, pairs.size() - i);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) cmap += pairs[k];
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// The widths of the glyphs drawn, in thousandths of an em: "[g [w] ...]".
std::string widthArray(const TrueTypeFace& face, const std::vector<bool>& used) {
  std::string out = "[";
  // Font units become thousandths of an em: an advance of 1229 in a 2048-unit face is written as
  // 600.098.
  const double scale = 1000.0 / face.unitsPerEm();
  // Consecutive used glyphs share one bracket: with glyphs 3, 4 and 7 used, the result is "[3 [w3
  // w4 ] 7 [w7 ] ]".
  for (size_t g = 0; g < used.size();) {
    if (!used[g]) {
      ++g;
      continue;
    }
    out += std::to_string(g) + " [";
    for (; g < used.size() && used[g]; ++g) {
      appendNumber(out, face.advance(static_cast<uint16_t>(g)) * scale);
      out += ' ';
    }
    out += "] ";
  }
  out += "]";
  return out;
}

}  // namespace

// Which character each glyph of a run stands for, where the face maps one
// character to it (so the text can be copied).
void PdfFonts::markCharacters(Face& face, const QRawFont& raw, const QList<uint>& characters,
                              const QList<quint32>& glyphs) {
  // Checking against the glyphs this run drew keeps a character from being tied to a glyph the run
  // never used.
  const std::unordered_set<quint32> drawn(glyphs.begin(), glyphs.end());
  for (uint c : characters) {
    const QList<quint32> mapped =
        raw.glyphIndexesForString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    // A character is recorded only when it maps alone to exactly one nonzero 16-bit glyph that the
    // run drew. A character whose own glyph was replaced in the run, for example by a ligature, is
    // left out.
    if (mapped.size() == 1 && mapped[0] > 0 && mapped[0] <= 0xFFFF && drawn.count(mapped[0]))
      face.mark(static_cast<uint16_t>(mapped[0]), static_cast<char32_t>(c));
  }
}

PdfFonts::PdfFonts(PdfObjectWriter& writer) : m_writer(writer) {}

PdfFonts::~PdfFonts() = default;

int PdfFonts::faceOf(const QRawFont& raw) {
  if (!isRealFace(raw)) return -1;
  // Faces are told apart by family, style name, weight and slant, so the same face at two sizes
  // shares one entry.
  const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                      QString::number(raw.weight()) + QLatin1Char('\n') +
                      QString::number(static_cast<int>(raw.style()));
  const auto found = m_faceByKey.find(key);
  if (found != m_faceByKey.end()) return found->second;
  auto face = std::make_unique<Face>(raw);
  // The font object's number is taken now, so page resources can name it before writeAll fills it.
  face->object = m_writer.reserve();
  m_faces.push_back(std::move(face));
  const int index = static_cast<int>(m_faces.size() - 1);
  m_faceByKey.emplace(key, index);
  return index;
}

const PdfFonts::Use& PdfFonts::use(const PageList& pages, uint16_t font) {
  // Font indexes belong to one page list, so a different list clears the cache.
  if (m_usesOf != &pages) {
    m_uses.clear();
    m_usesOf = &pages;
  }
  if (font >= m_uses.size()) m_uses.resize(font + 1u);
  std::unique_ptr<Use>& slot = m_uses[font];
  if (!slot) {
    const QFont& qfont = pages.font(font);
    const QRawFont raw = primaryFace(qfont);
    slot = std::make_unique<Use>();
    slot->face = faceOf(raw);
    slot->sizePt = pointSizeOf(qfont);
    slot->underline = qfont.underline();
    // Qt gives underline metrics in the raw font's pixels, and this factor turns them into points.
    // At 12 pt and 16 px, a 2 px position becomes 1.5 pt. The pixel size is floored at 1 so the
    // division stays finite, and the thickness never goes below 0.1 pt.
    const double pointsPerPixel = slot->sizePt / std::max(1.0, raw.pixelSize());
    slot->underlineMiddlePt = raw.underlinePosition() * pointsPerPixel;
    slot->underlineThicknessPt = std::max(0.1, raw.lineThickness() * pointsPerPixel);
  }
  return *slot;
}

// Succeeds only when every UTF-16 unit passes drawnOneToOne and has a nonzero glyph in the face's
// own map. The run then has no offsets, so its glyphs sit side by side by their advances.
bool PdfFonts::shapeDirectly(const Use& use, const QString& text, std::vector<Run>& runs) {
  if (use.face < 0) return false;
  Face& face = *m_faces[static_cast<size_t>(use.face)];
  if (!face.face.embeddable()) return false;
  Run run;
  run.face = use.face;
  run.glyphs.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    if (!drawnOneToOne(c)) return false;
    const uint16_t glyph = face.face.glyphOf(c);
    // Glyph 0 means the face lacks the character, which sends the whole text to the layout path.
    if (glyph == 0) return false;
    run.glyphs.push_back(glyph);
  }
  // Marking waits until every character has a glyph, so an attempt that fails marks nothing.
  for (qsizetype i = 0; i < text.size(); ++i)
    face.mark(run.glyphs[static_cast<size_t>(i)], text[i].unicode());
  runs.push_back(std::move(run));
  return true;
}

void PdfFonts::shapeWithLayout(const QFont& font, int reportFace, const QString& text,
                               std::vector<Run>& runs) {
  // The text is laid out at the layout device's resolution as one line as wide as its character
  // count, so it never wraps.
  QTextLayout layout(text, font, layoutDevice());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return;
  }
  line.setNumColumns(static_cast<int>(text.size()));
  layout.endLayout();
  // Positions come in layout pixels. This factor turns them into points, and subtracting the
  // baseline makes each offset relative to it.
  const double ptPerPixel = 72.0 / kLayoutDpi;
  const double baseline = line.y() + line.ascent();
  const QList<uint> characters = text.toUcs4();
  // Glyphs left to right whatever face they come from, so a reader takes
  // the text in the order it is read.
  struct Placed {
    double x;
    int face;
    uint16_t glyph;
    QPointF offset;
    bool missing;
  };
  std::vector<Placed> placed;
  for (const QGlyphRun& glyphRun : layout.glyphRuns()) {
    const QRawFont raw = glyphRun.rawFont();
    // Qt's stand-in face draws its own boxes; they become the report
    // font's, glyph 0, the box of a face that lacks a character.
    const int runFace = faceOf(raw);
    const int faceIndex = runFace >= 0 ? runFace : reportFace;
    if (faceIndex < 0) continue;
    Face& face = *m_faces[static_cast<size_t>(faceIndex)];
    const QList<quint32> glyphs = glyphRun.glyphIndexes();
    const QList<QPointF> positions = glyphRun.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      // A glyph index above 16 bits cannot be written as a two-byte code, so it is skipped.
      if (glyphs[i] > 0xFFFF) continue;
      const uint16_t glyph = runFace >= 0 ? static_cast<uint16_t>(glyphs[i]) : 0;
      const QPointF offset(positions[i].x() * ptPerPixel,
                           (positions[i].y() - baseline) * ptPerPixel);
      placed.push_back({offset.x(), faceIndex, glyph, offset, glyph == 0});
      // Marks the glyph as used with no character; markCharacters then supplies characters for
      // runs in real faces.
      face.mark(glyph, 0);
    }
    if (runFace >= 0) markCharacters(face, raw, characters, glyphs);
  }
  // A stable sort keeps glyphs at the same x in layout order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.x < b.x; });
  for (const Placed& p : placed) {
    // A new run starts when the face or the missing flag changes. It also starts when the last run
    // has no offsets, so positioned glyphs never join a run laid side by side.
    if (runs.empty() || runs.back().face != p.face || runs.back().missing != p.missing ||
        runs.back().offsets.empty()) {
      runs.emplace_back();
      runs.back().face = p.face;
      runs.back().missing = p.missing;
    }
    runs.back().glyphs.push_back(p.glyph);
    runs.back().offsets.push_back(p.offset);
  }
}

void PdfFonts::shape(const PageList& pages, uint16_t font, const QString& text,
                     std::vector<Run>& runs) {
  // Empty text makes no runs, and a font without a face draws nothing.
  if (text.isEmpty()) return;
  const Use& u = use(pages, font);
  if (u.face < 0) return;
  if (!shapeDirectly(u, text, runs)) shapeWithLayout(pages.font(font), u.face, text, runs);
}

bool PdfFonts::embeddable(int face) const {
  return m_faces[static_cast<size_t>(face)]->face.embeddable();
}

const QRawFont& PdfFonts::raw(int face) const {
  return m_faces[static_cast<size_t>(face)]->face.raw();
}

double PdfFonts::advancePt(int face, uint16_t glyph, double sizePt) const {
  const TrueTypeFace& f = m_faces[static_cast<size_t>(face)]->face;
  // Font units scaled to the size: an advance of 1229 in a 2048-unit face at 10 pt is about 6.001
  // pt.
  return f.advance(glyph) * sizePt / f.unitsPerEm();
}

std::string PdfFonts::resourceEntries() const {
  std::string out;
  for (size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i]->face.embeddable())
      out += resourceName(static_cast<int>(i)) + " " + std::to_string(m_faces[i]->object) + " 0 R ";
  return out;
}

void PdfFonts::writeAll() {
  for (auto& face : m_faces) writeFace(*face);
}

void PdfFonts::writeFace(Face& face) {
  const TrueTypeFace& f = face.face;
  if (!f.embeddable()) {
    // Drawn as outlines; the number was reserved, so it holds an empty
    // dictionary that nothing uses.
    m_writer.beginObject(face.object);
    m_writer.write("<< >>");
    m_writer.endObject();
    return;
  }
  const std::string name = "/" + f.postScriptName().toStdString();
  const double scale = 1000.0 / f.unitsPerEm();
  const int file = m_writer.reserve(), descriptor = m_writer.reserve(), cid = m_writer.reserve(),
            cmap = m_writer.reserve();
  // The subset holds only the glyphs marked used, so copying works only for what the pages drew.
  const QByteArray subset = f.subset(face.used);
  m_writer.writeStream(file, " /Length1 " + std::to_string(subset.size()),
                       std::string_view(subset.constData(), static_cast<size_t>(subset.size())));

  // Flag 32 marks the font nonsymbolic, and 64 adds italic when the italic angle is not zero.
  std::string d = "<< /Type /FontDescriptor /FontName " + name + " /Flags " +
                  std::to_string(f.italicAngle() != 0 ? 32 + 64 : 32) + " /FontBBox [";
  for (int i = 0; i < 4; ++i) {
    appendNumber(d, f.boundingBox()[i] * scale);
    d += ' ';
  }
  d += "] /ItalicAngle ";
  appendNumber(d, f.italicAngle());
  d += " /Ascent ";
  appendNumber(d, f.ascent() * scale);
  d += " /Descent ";
  appendNumber(d, f.descent() * scale);
  d += " /CapHeight ";
  appendNumber(d, f.capHeight() * scale);
  d += " /StemV 80 /FontFile2 " + std::to_string(file) + " 0 R >>";
  m_writer.beginObject(descriptor);
  m_writer.write(d);
  m_writer.endObject();

  m_writer.beginObject(cid);
  // With an Identity CIDToGIDMap and Identity-H encoding, each two-byte code on the page is the
  // glyph index itself, which is why pages write glyphs as four hex digits.
  m_writer.write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                 " /FontDescriptor " +
                 std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " +
                 widthArray(f, face.used) + " >>");
  m_writer.endObject();

  m_writer.writeStream(cmap, "", toUnicodeCMap(face.unicode));

  // The Type0 font goes into the number reserved in faceOf, the one the resources name.
  m_writer.beginObject(face.object);
  m_writer.write("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                 " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cid) +
                 " 0 R] /ToUnicode " + std::to_string(cmap) + " 0 R >>");
  m_writer.endObject();
}

}  // namespace etq
