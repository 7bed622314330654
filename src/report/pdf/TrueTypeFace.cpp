/*
 * Reads the raw TrueType tables of a face Qt resolved and turns them into the measures, glyph
 * lookups and subset font file that embedding the face in a PDF needs. The constructor copies the
 * head, hhea, maxp, hmtx, loca and glyf tables once, then reads the measures and the PostScript
 * name from them. glyphOf caches Qt's mapping from characters to glyphs, one slot per BMP code
 * unit. subset follows the used glyphs and the components of composite ones, rebuilds glyf and
 * loca with every other glyph left empty, and sfnt packs the tables into a file whose glyph
 * numbers match the full face.
 */
#include "report/pdf/TrueTypeFace.h"

#include <algorithm>
#include <map>

#include "report/pdf/BigEndian.h"

namespace etq {

namespace {

// Composite glyph flags (TrueType 'glyf').
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHasScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHasXYScale = 0x0040;
constexpr uint16_t kHasTwoByTwo = 0x0080;

// Finds record nameId in a 'name' table: the record count is at offset 2, the start of string
// storage at 4, and 12-byte records begin at 6. The first Windows or Unicode record (platform 3 or
// 0) is decoded as big-endian UTF-16 and returned at once. The first Macintosh record (platform 1)
// is kept as Latin-1, but only for when no such record follows. A record whose string runs past
// the table is skipped, and an empty result means nothing was found.
QString nameRecord(const QByteArray& name, int nameId) {
  if (name.size() < 6) return {};
  const int count = be::u16(name, 2);
  const int strings = be::u16(name, 4);
  QString fallback;
  for (int i = 0; i < count; ++i) {
    const qsizetype r = 6 + 12 * i;
    if (be::u16(name, r + 6) != nameId) continue;
    const int platform = be::u16(name, r);
    const int length = be::u16(name, r + 8);
    const qsizetype at = strings + be::u16(name, r + 10);
    if (at + length > name.size()) continue;
    if (platform == 3 || platform == 0) {
      QString text;
      // Each 16-bit unit is appended alone, so characters outside the BMP stay surrogate pairs,
      // and an odd length drops its last byte.
      for (int k = 0; k + 1 < length; k += 2) text.append(QChar(be::u16(name, at + k)));
      return text;
    }
    if (platform == 1 && fallback.isEmpty()) fallback = QString::fromLatin1(name.mid(at, length));
  }
  return fallback;
}

// A PDF name may hold only printable ASCII without delimiters.
QString pdfSafeName(const QString& name) {
  QString safe;
  for (QChar c : name)
    if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
      safe.append(c);
  // A name stripped to nothing, or empty from the start, becomes "Font" so the PDF name is never
  // empty.
  return safe.isEmpty() ? QStringLiteral("Font") : safe;
}

// Sums the table as big-endian 32-bit words after zero-padding it to a multiple of 4. The sum
// wraps modulo 2^32 through unsigned overflow.
uint32_t checksum(const QByteArray& table) {
  uint32_t sum = 0;
  QByteArray padded = table;
  while (padded.size() % 4) padded.append('\0');
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += be::u32(padded, i);
  return sum;
}

// Writes the sfnt layout: a 12-byte header, one 16-byte directory entry per table, then each table
// padded to 4 bytes. std::map orders the tags bytewise, which gives the sorted directory the
// format asks for.
QByteArray sfnt(const std::map<QByteArray, QByteArray>& tables) {
  const auto count = static_cast<uint32_t>(tables.size());
  uint32_t power = 1, log2 = 0;
  // power ends as the largest power of two not above count, and log2 as its exponent. For 7 tables
  // that is power 4 and log2 2, so searchRange is 64, entrySelector 2 and rangeShift 112 - 64 =
  // 48.
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  QByteArray out;
  be::put32(out, 0x00010000);
  be::put16(out, count);
  be::put16(out, power * 16);
  be::put16(out, log2);
  be::put16(out, count * 16 - power * 16);
  // The first table starts right after the directory. Each later offset adds the padded size of
  // the table before it, matching the padding appended in the loop below.
  uint32_t offset = 12 + 16 * count;
  for (const auto& [tag, data] : tables) {
    out.append(tag);
    be::put32(out, checksum(data));
    be::put32(out, offset);
    be::put32(out, static_cast<uint32_t>(data.size()));
    offset += static_cast<uint32_t>((data.size() + 3) & ~qsizetype(3));
  }
  for (const auto& entry : tables) {
    out.append(entry.second);
    while (out.size() % 4) out.append('\0');
  }
  return out;
}

}  // namespace

// Accepts printable ASCII, U+00A0 through Latin Extended-B except the soft hyphen, Latin Extended
// Additional, two spans of General Punctuation and the Currency Symbols block. C1 controls and
// every other character return false.
bool drawnOneToOne(char16_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) ||
         (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20CF);
}

bool isRealFace(const QRawFont& raw) { return raw.isValid() && raw.pixelSize() > 0; }

// If head, hhea or maxp is empty or short, readMeasures keeps every default, which leaves the face
// unembeddable. m_glyphOfChar starts with all 65536 slots at 0xFFFF.
TrueTypeFace::TrueTypeFace(const QRawFont& raw)
    : m_raw(raw),
      m_head(raw.fontTable("head")),
      m_hhea(raw.fontTable("hhea")),
      m_maxp(raw.fontTable("maxp")),
      m_hmtx(raw.fontTable("hmtx")),
      m_loca(raw.fontTable("loca")),
      m_glyf(raw.fontTable("glyf")),
      m_glyphOfChar(0x10000, 0xFFFF) {
  readMeasures();
  readNames();
}

void TrueTypeFace::readMeasures() {
  // Each minimum size covers the furthest field read from that table: indexToLocFormat at 50 in
  // head, numberOfHMetrics at 34 in hhea, numGlyphs at 4 in maxp.
  if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6) return;
  // Clamped to at least 16, so a zero or corrupt unitsPerEm never reaches callers.
  m_unitsPerEm = std::max<int>(16, be::u16(m_head, 18));
  for (int i = 0; i < 4; ++i) m_bbox[i] = be::s16(m_head, 36 + 2 * i);
  m_longOffsets = be::s16(m_head, 50) != 0;
  m_ascent = be::s16(m_hhea, 4);
  m_descent = be::s16(m_hhea, 6);
  m_metricCount = be::u16(m_hhea, 34);
  m_glyphCount = be::u16(m_maxp, 4);
  m_capHeight = m_ascent;
  const QByteArray os2 = m_raw.fontTable("OS/2");
  // Cap height exists only in OS/2 version 2 and later, at offset 88; otherwise the ascent is
  // used.
  if (os2.size() >= 90 && be::u16(os2, 0) >= 2) m_capHeight = be::s16(os2, 88);
  const QByteArray post = m_raw.fontTable("post");
  // italicAngle is 16.16 fixed point: a raw value of 0xFFF40000 is read as -12.0 degrees.
  if (post.size() >= 8) m_italicAngle = static_cast<int32_t>(be::u32(post, 4)) / 65536.0;
  const qsizetype locaEntry = m_longOffsets ? 4 : 2;
  // Embedding needs outlines and complete metric and location arrays. With long offsets and 100
  // glyphs, loca must hold 101 four-byte entries (404 bytes), because glyph g's outline ends where
  // glyph g+1's begins.
  m_embeddable = !m_glyf.isEmpty() && m_metricCount > 0 &&
                 m_hmtx.size() >= 4 * static_cast<qsizetype>(m_metricCount) &&
                 m_loca.size() >= locaEntry * (m_glyphCount + 1);
}

void TrueTypeFace::readNames() {
  // Name ID 6 is the PostScript name. Failing that, family and style are joined with a hyphen, and
  // only on a real face, because the substitute's family must not be read.
  QString name = nameRecord(m_raw.fontTable("name"), 6);
  if (name.isEmpty() && isRealFace(m_raw))
    name = m_raw.familyName() + QLatin1Char('-') + m_raw.styleName();
  m_postScriptName = pdfSafeName(name);
}

// The first call for a character asks Qt for its glyph and stores it. A failed lookup, a count
// other than one, or an index of 0xFFFF or more stores 0, so the 0xFFFF marker is never kept and
// each character is resolved only once.
uint16_t TrueTypeFace::glyphOf(char16_t c) {
  uint16_t& glyph = m_glyphOfChar[c];
  if (glyph == 0xFFFF) {
    const QChar ch(c);
    quint32 index = 0;
    int count = 1;
    glyph = m_raw.glyphIndexesForChars(&ch, 1, &index, &count) && count == 1 && index < 0xFFFF
                ? static_cast<uint16_t>(index)
                : 0;
  }
  return glyph;
}

// hmtx holds numberOfHMetrics 4-byte entries, each an advance followed by a left side bearing.
// Glyphs past the last entry share its advance: with 50 metrics, glyph 80 reads entry 49 at byte
// 196.
int TrueTypeFace::advance(uint16_t glyph) const {
  if (m_metricCount <= 0) return 0;
  const int entry = std::min<int>(glyph, m_metricCount - 1);
  return be::u16(m_hmtx, 4 * static_cast<qsizetype>(entry));
}

// Short loca entries store half the byte offset, so a stored 120 means byte 240.
uint32_t TrueTypeFace::glyphOffset(uint32_t glyph) const {
  return m_longOffsets ? be::u32(m_loca, 4 * static_cast<qsizetype>(glyph))
                       : 2u * be::u16(m_loca, 2 * static_cast<qsizetype>(glyph));
}

// Builds the set of kept glyphs depth-first, using an explicit stack seeded with glyph 0 and every
// used glyph. keep doubles as the visited set, so a component shared by several composites is
// expanded only once.
QByteArray TrueTypeFace::subset(const std::vector<bool>& used) const {
  if (!m_embeddable)
    throw IoError("The font " + m_postScriptName.toStdString() + " has no outlines to embed");
  std::vector<bool> keep(static_cast<size_t>(m_glyphCount), false);
  std::vector<uint32_t> pending{0};
  for (size_t g = 0; g < used.size() && g < keep.size(); ++g)
    if (used[g]) pending.push_back(static_cast<uint32_t>(g));
  while (!pending.empty()) {
    const uint32_t g = pending.back();
    pending.pop_back();
    if (g >= keep.size() || keep[g]) continue;
    keep[g] = true;
    const uint32_t start = glyphOffset(g), end = glyphOffset(g + 1);
    // An empty glyph (end not past start) has nothing to follow, and a non-negative contour count
    // marks a simple glyph. Only a negative count is a composite.
    if (end <= start || be::s16(m_glyf, start) >= 0) continue;
    // A composite glyph draws other glyphs: they go in too.
    qsizetype at = start + 10;
    // Components start after the 10-byte glyph header. Each record holds flags, a glyph index, two
    // arguments of 1 or 2 bytes each, then an optional transform of 2, 4 or 8 bytes. With flags
    // 0x0021 a record takes 8 bytes.
    for (;;) {
      const uint16_t flags = be::u16(m_glyf, at);
      pending.push_back(be::u16(m_glyf, at + 2));
      at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
      if (flags & kHasScale)
        at += 2;
      else if (flags & kHasXYScale)
        at += 4;
      else if (flags & kHasTwoByTwo)
        at += 8;
      if (!(flags & kMoreComponents)) break;
    }
  }
  QByteArray glyf, loca;
  // Every glyph of the face keeps its loca slot. A dropped glyph gets the same offset as the next
  // one, which makes it an empty outline, so glyph numbers stay unchanged.
  for (int g = 0; g < m_glyphCount; ++g) {
    be::put32(loca, static_cast<uint32_t>(glyf.size()));
    if (!keep[static_cast<size_t>(g)]) continue;
    const uint32_t start = glyphOffset(static_cast<uint32_t>(g));
    const uint32_t end = glyphOffset(static_cast<uint32_t>(g) + 1);
    // A kept glyph whose range falls outside glyf makes the whole subset fail rather than copy it.
    if (end < start || end > static_cast<uint32_t>(m_glyf.size()))
      throw IoError("A font table is too short");
    // Padding each outline keeps every offset in the new loca a multiple of 4.
    glyf.append(m_glyf.constData() + start, end - start);
    while (glyf.size() % 4) glyf.append('\0');
  }
  // The closing entry marks where the last glyph ends, so loca holds numGlyphs + 1 entries.
  be::put32(loca, static_cast<uint32_t>(glyf.size()));

  QByteArray head = m_head;
  be::set32(head, 8, 0);   // checkSumAdjustment: no reader checks it
  be::set16(head, 50, 1);  // loca in long offsets
  // hhea, maxp and hmtx go in unchanged, so the glyph count and metrics stay those of the full
  // face.
  std::map<QByteArray, QByteArray> tables{{"head", head},   {"hhea", m_hhea}, {"maxp", m_maxp},
                                          {"hmtx", m_hmtx}, {"loca", loca},   {"glyf", glyf}};
  // Hinting programs, where the face has them.
  for (const char* tag : {"cvt ", "fpgm", "prep"}) {
    const QByteArray table = m_raw.fontTable(tag);
    if (!table.isEmpty()) tables.emplace(tag, table);
  }
  return sfnt(tables);
}

}  // namespace etq
