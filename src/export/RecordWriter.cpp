#include "export/RecordWriter.h"

#include "base/StagedFile.h"
#include "base/Trim.h"
#include "base/Utf8.h"
#include "engine/Query.h"
#include "export/ExportFields.h"
#include "export/QuickText.h"

namespace etq {
namespace {

// Removes blanks and control characters at both ends of record[start..],
// then pads it with blanks to `width` characters.
void fitBoxNumber(std::string& record, size_t start, int width) {
  const std::string_view kept =
      trim(std::string_view(record).substr(start), Blanks::ControlsAndSpaces);
  const auto keptStart = static_cast<size_t>(kept.data() - record.data());
  record.resize(keptStart + kept.size());
  record.erase(start, keptStart - start);
  const size_t chars = utf8Length(std::string_view(record).substr(start));
  if (chars < static_cast<size_t>(width)) record.append(static_cast<size_t>(width) - chars, ' ');
}

// Keeps the first `width` characters of record[start..].
void cutTo(std::string& record, size_t start, int width) {
  const std::string_view field = std::string_view(record).substr(start);
  record.resize(start + utf8LeadingBytes(field, static_cast<size_t>(width)));
}

// Appends the fields of `table` in order; `appendField(field, out)` appends
// one field's text.
template <typename AppendField>
void appendFields(const std::vector<LayoutField>& table, AppendField appendField,
                  std::string& record) {
  for (const LayoutField& f : table) {
    const size_t start = record.size();
    appendField(f.field, record);
    if (f.boxNumber)
      fitBoxNumber(record, start, f.width);
    else if (f.cut)
      cutTo(record, start, f.width);
  }
}

}  // namespace

std::string boxNumberField(std::string_view number, int width) {
  std::string out(number);
  fitBoxNumber(out, 0, width);
  return out;
}

RecordWriter::RecordWriter(const Layout& layout, const ExportSettings& settings)
    : m_layout(layout), m_settings(settings), m_codePage(settings.codePage) {
  m_record.reserve(512);
  m_bytes.reserve(512);
}

void RecordWriter::writeRecord(StagedFile& out) {
  m_record += "\r\n";
  m_bytes.clear();
  m_codePage.convert(m_record, m_bytes);
  out.write(m_bytes);
  m_record.clear();
}

int64_t RecordWriter::writeAll(Query& rows, StagedFile& out, const Progress& progress) {
  int64_t written = 0;
  auto done = [&] {
    ++written;
    if (progress) progress(written);
  };
  if (m_layout.fromBox127Query()) {
    const Field127Formatter formatter(rows, m_settings.cnpjDestinatario);
    auto field = [&](int f, std::string& record) {
      formatter.append(static_cast<Field127>(f), record);
    };
    for (; !rows.eof(); rows.next()) {
      appendFields(m_layout.fields, field, m_record);
      writeRecord(out);
      done();
    }
    return written;
  }
  const MainFieldFormatter formatter(rows);
  for (; !rows.eof(); rows.next()) {
    const int64_t rowNumber = written + 1;
    auto field = [&](int f, std::string& record) {
      formatter.append(static_cast<MainField>(f), rowNumber, record);
    };
    appendFields(m_layout.fields, field, m_record);
    if (!m_layout.plainTail.empty())
      appendFields(formatter.traced() ? m_layout.traceTail : m_layout.plainTail, field, m_record);
    writeRecord(out);
    done();
  }
  return written;
}

}  // namespace etq
