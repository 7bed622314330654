/*
 * Writes a PDF file's bytes in order, tracking the byte offset where each object starts, then
 * writes the cross reference table from those offsets. reserve() hands out object numbers,
 * starting at 1 because entry 0 is the free head. beginObject records an object's start, and
 * finish throws if a reserved number was never written. The free functions format numbers and text
 * strings for dictionaries.
 */
#include "report/pdf/PdfObjects.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Errors.h"

namespace etq {

void appendNumber(std::string& out, double value) {
  // A value that is not finite or lies beyond 1e12 is written as 0.
  if (!std::isfinite(value) || std::abs(value) > 1e12) value = 0;
  // Rounded to thousandths, half away from zero: -1.2345 is written as -1.235. A value that rounds
  // to zero, such as -0.0004, is written as 0 with no sign.
  long long scaled = std::llround(value * 1000);
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, scaled / 1000).ptr;
  out.append(digits, end);
  int fraction = static_cast<int>(scaled % 1000);
  if (fraction == 0) return;
  char tail[4] = {static_cast<char>('0' + fraction / 100),
                  static_cast<char>('0' + fraction / 10 % 10),
                  static_cast<char>('0' + fraction % 10), 0};
  int length = 3;
  while (tail[length - 1] == '0') --length;
  out += '.';
  out.append(tail, static_cast<size_t>(length));
}

std::string pdfTextString(const QString& text) {
  std::string out = "<FEFF";
  char hex[5];
  for (QChar c : text) {
    // After the FEFF mark, each UTF-16 unit becomes four hex digits: "Ab" gives <FEFF00410062>.
    std::snprintf(hex, sizeof hex, "%04X", c.unicode());
    out += hex;
  }
  out += '>';
  return out;
}

PdfObjectWriter::PdfObjectWriter(QIODevice& out) : m_out(out), m_offsets(1, 0) {
  // The binary comment tells transfer programs the file is not text.
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjectWriter::reserve() {
  m_offsets.push_back(0);
  return static_cast<int>(m_offsets.size() - 1);
}

void PdfObjectWriter::beginObject(int id) {
  // at() throws for a number that was never reserved.
  m_offsets.at(static_cast<size_t>(id)) = m_position;
  write(std::to_string(id) + " 0 obj\n");
}

void PdfObjectWriter::endObject() { write("\nendobj\n"); }

void PdfObjectWriter::write(std::string_view text) {
  writeBytes(text.data(), static_cast<qsizetype>(text.size()));
}

void PdfObjectWriter::writeBytes(const char* data, qsizetype size) {
  if (size > 0 && m_out.write(data, size) != size)
    throw IoError("Cannot write the PDF file: " + m_out.errorString().toStdString());
  m_position += size;
}

void PdfObjectWriter::writeStream(int id, std::string_view entries, std::string_view data,
                                  bool raw) {
  QByteArray packed;
  std::string_view body = data;
  // qCompress makes no zlib stream at all of nothing (only its length in
  // front), which a reader cannot inflate: nothing is written as it is.
  if (data.empty()) raw = true;
  if (!raw) {
    // qCompress puts the length in front of the zlib stream; the PDF wants
    // the stream alone.
    packed = qCompress(reinterpret_cast<const uchar*>(data.data()),
                       static_cast<qsizetype>(data.size()), kCompression);
    // Skipping the four length bytes leaves the bare zlib stream.
    body = std::string_view(packed.constData() + 4, static_cast<size_t>(packed.size() - 4));
  }
  beginObject(id);
  std::string head = "<<";
  head += entries;
  if (!raw) head += " /Filter /FlateDecode";
  head += " /Length " + std::to_string(body.size()) + " >>\nstream\n";
  write(head);
  write(body);
  write("\nendstream");
  endObject();
}

void PdfObjectWriter::finish(int catalog, int info) {
  const qint64 xref = m_position;
  // Entry 0 is the free-list head; each entry that follows is a ten-digit byte offset, generation
  // 0 and "n".
  std::string table = "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t i = 1; i < m_offsets.size(); ++i) {
    if (m_offsets[i] == 0) throw IoError("A PDF object was never written");
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(m_offsets[i]));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(m_offsets.size()) + " /Root " +
           std::to_string(catalog) + " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  write(table);
}

}  // namespace etq
