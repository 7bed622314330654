#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "export/CodePage.h"
#include "export/ExportSettings.h"
#include "export/Layouts.h"

namespace etq {

class BoxRow;
class StagedFile;
class Query;

// Called after each record with the number of records written so far.
using Progress = std::function<void(int64_t written)>;

// Writes one record per row of an open query, row by row as it is read:
// the fields of the layout's table in order, each as the text of its
// column (a Null writes nothing and shifts the rest), then CR LF; the box
// number trimmed and padded to its width; the two cuts of "203 Posições";
// the tail of "Tessaron ERP" chosen by GERAR_RASTREABILIDADE. Bytes are in
// the configured code page. A control character in a field's text never
// reaches the file (OnControl): writeAll throws Error naming the box and
// the field, or the field shows it as '?'.
class RecordWriter {
 public:
  RecordWriter(const Layout& layout, const ExportSettings& settings);
  // Writes from the query's current row to its end; returns the count.
  int64_t writeAll(Query& rows, StagedFile& out, const Progress& progress);

 private:
  void buildRecord(const BoxRow& row, bool checked);
  void writeRecord(StagedFile& out);

  const Layout& m_layout;
  ExportSettings m_settings;
  CodePage m_codePage;
  std::string m_record;
  std::string m_bytes;
};

// The box number as the writer puts it: blanks and control characters
// removed at both ends, then blanks up to `width` characters (a longer
// number is kept whole).
std::string boxNumberField(std::string_view number, int width);

}  // namespace etq
