// The report engine's text path: any text (any script, combining marks,
// right-to-left runs, characters no installed font has, long words) in a
// report font, broken into lines and laid out in a label and a table cell,
// then written as a PDF file through the engine's own writer. Promises:
// nothing faults or throws; the lines keep every character that is not a
// space, in order; Latin text breaks where Qt's layout of the whole
// paragraph breaks it; and the file's cross references find its objects,
// and its pages nest text objects, saved states and marked content.
#include <fuzzer/FuzzedDataProvider.h>
#include <zlib.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "report/DisplayList.h"
#include "report/LayoutContext.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"
#include "report/TableElement.h"
#include "report/TextLines.h"
#include "report/Units.h"
#include "report/pdf/PdfDocument.h"
#include "report/pdf/TrueTypeFace.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

// The fonts the reports name, and one Qt cannot embed (drawn as outlines).
constexpr std::array kFamilies{"Arial", "Tahoma", "Times New Roman", "Courier New", "Nimbus Sans"};
// The sizes reports use; few, so Qt's font cache stays small.
constexpr std::array kSizes{10.0, 8.0, 7.0, 24.0};

// Ranges of characters the text path treats each its own way: Latin drawn
// glyph for glyph, combining marks, scripts the report fonts or DejaVu
// have, scripts Qt shapes and no installed font has, right-to-left ones,
// letters outside the basic plane, spaces, line breaks and bidi controls.
struct Block {
  char32_t first;
  char32_t last;
};
constexpr std::array kBlocks{
    Block{0x20, 0x7E},       Block{0xA0, 0x24F},    Block{0x300, 0x36F},   Block{0x370, 0x4FF},
    Block{0x590, 0x6FF},     Block{0x900, 0x9FF},   Block{0xB80, 0xBFF},   Block{0xC80, 0xCFF},
    Block{0xE00, 0xE7F},     Block{0x1780, 0x17FF}, Block{0x1E00, 0x1EFF}, Block{0x2000, 0x206F},
    Block{0x2600, 0x26FF},   Block{0x4E00, 0x9FFF}, Block{0xAC00, 0xD7A3}, Block{0x1D400, 0x1D7FF},
    Block{0x1F300, 0x1F6FF}, Block{'\t', '\r'}};

// Long enough for several windows of the line breaking; shorter than the
// pieces of 4096 characters Qt cuts a text into, where spaces at a cut
// go on a line of their own (Qt's layout of the whole paragraph, which
// Latin lines are compared with, would differ there).
constexpr qsizetype kLongestText = 4000;

// A text built from the input's numbers: a character of a block, or the
// last piece repeated (long words and long runs of spaces).
QString builtText(FuzzedDataProvider& in) {
  QString text, piece;
  while (in.remaining_bytes() > 0 && text.size() < kLongestText) {
    const size_t choice = in.ConsumeIntegralInRange<size_t>(0, kBlocks.size());
    if (choice == kBlocks.size()) {
      const int times = in.ConsumeIntegralInRange(1, 1500);
      for (int i = 0; i < times; ++i) text += piece;
      continue;
    }
    const Block& b = kBlocks[choice];
    const char32_t c = b.first + in.ConsumeIntegral<uint16_t>() % (b.last - b.first + 1);
    piece = QString::fromUcs4(&c, 1);
    if (in.ConsumeBool()) piece += QChar(u' ');
    text += piece;
  }
  return text;
}

QString withoutSpaces(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

bool latinOnly(const QString& text) {
  for (QChar c : text)
    if (!drawnOneToOne(c.unicode()) && c != u'\n' && c != u'\r') return false;
  return true;
}

QString trimmedRight(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// breakLines' contract for wrapped text, with one layout per paragraph.
std::vector<QString> wholeParagraphLines(const QString& text, const FontEntry& font,
                                         double widthMm) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(u'\r', u'\n');
  std::vector<QString> lines;
  for (const QString& paragraph : normalised.split(u'\n')) {
    if (paragraph.isEmpty() || font.widthOf(paragraph) <= widthMm) {
      lines.push_back(trimmedRight(paragraph));
      continue;
    }
    QTextLayout layout(paragraph, font.font, layoutDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(widthMm * pixelsPerMm(kLayoutDpi));
      lines.push_back(trimmedRight(paragraph.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
  }
  return lines;
}

void checkLines(const QString& text, const FontEntry& font, double widthMm, bool wrap,
                const std::string& shown) {
  const std::vector<TextLine> lines = breakLines(text, font, widthMm, TextAlign::Left, wrap);
  // Accents may come out composed with their letters.
  QString kept;
  for (const TextLine& line : lines) kept += withoutSpaces(line.text);
  check(kept.normalized(QString::NormalizationForm_C) ==
            withoutSpaces(text).normalized(QString::NormalizationForm_C),
        [&] { return "the lines lost or repeated characters of" + shown; });
  if (!wrap || widthMm <= kMmEpsilon || !latinOnly(text) || text.size() >= kLongestText) return;
  std::vector<QString> texts;
  for (const TextLine& line : lines) texts.push_back(line.text);
  check(texts == wholeParagraphLines(text, font, widthMm),
        [&] { return "Latin text broke unlike Qt's layout of its paragraphs:" + shown; });
}

std::string inflated(const std::string& deflated) {
  std::string out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) fail("zlib");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  std::array<char, 65536> buffer{};
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = buffer.size();
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - z.avail_out);
  }
  inflateEnd(&z);
  check(status == Z_STREAM_END, "a page's content does not inflate");
  return out;
}

// Text objects hold no saved state and no other text object; marked
// content opened inside a text object closes inside it, and the reverse.
void checkNesting(const std::string& content, const std::string& shown) {
  std::istringstream tokens(content);
  std::vector<std::string> open;  // "BT", "q", "BDC", innermost last
  auto close = [&](const std::string& opener, const std::string& op) {
    check(!open.empty() && open.back() == opener,
          [&] { return op + " closes nothing open in a page of" + shown; });
    open.pop_back();
  };
  bool inText = false;
  for (std::string token; tokens >> token;) {
    if (token == "BT") {
      check(!inText, [&] { return "BT inside a text object in a page of" + shown; });
      inText = true;
      open.push_back(token);
    } else if (token == "ET") {
      close("BT", token);
      inText = false;
    } else if (token == "q") {
      check(!inText, [&] { return "q inside a text object in a page of" + shown; });
      open.push_back(token);
    } else if (token == "Q") {
      close("q", token);
    } else if (token == "BDC") {
      open.push_back(token);
    } else if (token == "EMC") {
      close("BDC", token);
    }
  }
  check(open.empty(), [&] { return "a page ends with " + open.back() + " open:" + shown; });
}

// The cross references, and the content of every page they lead to.
void checkPdf(const std::string& pdf, const std::string& shown) {
  const size_t start = pdf.rfind("startxref\n");
  check(start != std::string::npos && pdf.ends_with("%%EOF\n"), "the PDF has no trailer");
  const size_t xref = std::stoul(pdf.substr(start + 10));
  check(pdf.compare(xref, 5, "xref\n") == 0, "startxref does not lead to the table");
  std::istringstream table(pdf.substr(xref + 5));
  size_t first = 0, count = 0;
  table >> first >> count;
  std::vector<size_t> offsets(count, 0);
  for (size_t i = 0; i < count; ++i) {
    std::string offset, generation, kind;
    table >> offset >> generation >> kind;
    if (kind != "n") continue;
    offsets[i] = std::stoul(offset);
    const std::string head = std::to_string(i) + " 0 obj\n";
    check(pdf.compare(offsets[i], head.size(), head) == 0,
          [&] { return "object " + std::to_string(i) + " is not where the table says"; });
  }
  const std::string key = "/Contents ";
  for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    const size_t object = std::stoul(pdf.substr(at + key.size(), 12));
    check(object < count && offsets[object] > 0, "a page's content is not in the table");
    const size_t length = pdf.find("/Length ", offsets[object]);
    const size_t data = pdf.find("stream\n", offsets[object]) + 7;
    const std::string stored = pdf.substr(data, std::stoul(pdf.substr(length + 8)));
    const bool deflated =
        pdf.substr(offsets[object], data - offsets[object]).find("/FlateDecode") !=
        std::string::npos;
    checkNesting(deflated ? inflated(stored) : stored, shown);
  }
}

void checkReport(const QString& text, const ReportFont& font, double widthMm, TextAlign align,
                 bool wrap, const std::string& shown) {
  Report report;
  Band& band = report.addDetail(0);
  TextElement& label = band.addLabel(text, 0, 0, widthMm, font, align);
  label.wordWrap = wrap;
  label.autoSize = !wrap && align == TextAlign::Left;
  TableElement& table = band.addTable(0, 10);
  table.bodyFont = font;
  table.columns = {{QStringLiteral("Descri\u00E7\u00E3o"), widthMm, align}};
  table.rows = {{text}};
  const auto pages = generateReport(report);
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  PdfDocument pdf(file, text);
  for (int i = 0; i < pages->pageCount(); ++i) pdf.addPage(*pages, i);
  pdf.finish();
  checkPdf(file.data().toStdString(), shown);
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace
}  // namespace etq::fuzz

// Qt's font database keeps what fontconfig gave it until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt says which faces lack a script's shaping tables, for every text.
  qInstallMessageHandler(etq::fuzz::quiet);
  static int argc = 1;
  static char name[] = "fuzz_report_text";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  FuzzedDataProvider in(data, size);
  ReportFont font;
  font.name =
      QString::fromLatin1(kFamilies[in.ConsumeIntegralInRange<size_t>(0, kFamilies.size() - 1)]);
  font.size = kSizes[in.ConsumeIntegralInRange<size_t>(0, kSizes.size() - 1)];
  font.bold = in.ConsumeBool();
  font.italic = in.ConsumeBool();
  const double widthMm = in.ConsumeIntegralInRange(0, 190);
  const auto align = static_cast<TextAlign>(in.ConsumeIntegralInRange(0, 2));
  const bool wrap = in.ConsumeBool();
  // The rest is the text itself as UTF-8, or what builds one.
  const bool built = in.ConsumeBool();
  const QString text =
      built ? builtText(in) : QString::fromStdString(in.ConsumeRemainingBytesAsString());
  const QByteArray utf8 = text.toUtf8();
  const std::string bytes(utf8.constData(), static_cast<size_t>(utf8.size()));
  const std::string shown = " \"" + escapedBytes(bytes) + "\" in " + font.name.toStdString() + " " +
                            std::to_string(font.size) + " pt, " + std::to_string(widthMm) + " mm" +
                            (wrap ? ", wrapped" : "");
  try {
    PageList pages;
    LayoutContext context(pages, nullptr, 0);
    checkLines(text, context.font(font), widthMm, wrap, shown);
    checkReport(text, font, widthMm, align, wrap, shown);
  } catch (const std::exception& e) {
    fail(std::string("threw \"") + e.what() + "\" for" + shown);
  }
  return 0;
}
