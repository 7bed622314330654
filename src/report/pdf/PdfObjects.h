#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace etq {

// Appends a PDF number: at most three decimals, no exponent, "0" for what
// is not finite.
void appendNumber(std::string& out, double value);
// A text string of the document (its title): UTF-16 in hexadecimal.
std::string pdfTextString(const QString& text);

// The objects of a PDF file in the order they are written, with the cross
// reference table that finds them. Numbers are reserved before the object
// is written, so an object may name one that comes later (a page names
// the resources written at the end). A failed write throws IoError.
class PdfObjectWriter {
 public:
  // zlib's level for streams: 1 packs a page's text nearly as well as the
  // default and several times faster.
  static constexpr int kCompression = 1;

  explicit PdfObjectWriter(QIODevice& out);

  int reserve();
  void beginObject(int id);
  void endObject();
  void write(std::string_view text);
  // One whole object: the dictionary entries of a stream and its data,
  // deflated unless `raw` or empty.
  void writeStream(int id, std::string_view entries, std::string_view data, bool raw = false);
  // The cross reference table and the trailer.
  void finish(int catalog, int info);

 private:
  void writeBytes(const char* data, qsizetype size);

  QIODevice& m_out;
  std::vector<qint64> m_offsets;  // by object number; 0: not written yet
  qint64 m_position = 0;
};

}  // namespace etq
