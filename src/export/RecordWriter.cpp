#include "export/RecordWriter.h"

#include "base/Errors.h"
#include "base/StagedFile.h"
#include "base/Trim.h"
#include "base/Utf8.h"
#include "engine/Query.h"
#include "export/ExportFields.h"
#include "export/FieldControls.h"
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

// A control character in the field that starts at record[start] never
// reaches the file: see OnControl.
void keepControlsOut(const LayoutField& f, const BoxRow& row, std::string& record, size_t start) {
  const auto control = firstControl(std::string_view(record).substr(start));
  if (!control) return;
  if (f.onControl == OnControl::Substitute) return replaceControls(record, start);
  throw Error(controlRefusal(row.boxNumber().asText(), row.number(), f.name, control->code));
}

// Appends the fields of `table` for the current row, in order; `checked`:
// each kept free of control characters.
void appendFields(const std::vector<LayoutField>& table, const BoxRow& row, std::string& record,
                  bool checked) {
  for (const LayoutField& f : table) {
    const size_t start = record.size();
    if (f.format)
      f.format(row, record);
    else
      record += f.constant;
    if (f.boxNumber)
      fitBoxNumber(record, start, f.width);
    else if (f.cut)
      cutTo(record, start, f.width);
    if (checked && f.format) keepControlsOut(f, row, record, start);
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

void RecordWriter::buildRecord(const BoxRow& row, bool checked) {
  m_record.clear();
  appendFields(m_layout.fields, row, m_record, checked);
  if (!m_layout.plainTail.empty())
    appendFields(row.traced() ? m_layout.traceTail : m_layout.plainTail, row, m_record, checked);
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
  BoxRow row(rows, m_layout.query(), m_settings.cnpjDestinatario);
  for (; !rows.eof(); rows.next()) {
    row.setNumber(written + 1);
    buildRecord(row, false);
    // One quick look at the whole record; only a record that may hold a
    // control character is built again field by field, to tell which.
    if (mayHoldControl(m_record)) buildRecord(row, true);
    writeRecord(out);
    ++written;
    if (progress) progress(written);
  }
  return written;
}

}  // namespace etq
