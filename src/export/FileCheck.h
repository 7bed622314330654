#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/Layouts.h"

namespace etq {

// One field of a record as read back through its layout's table.
struct CheckedField {
  const LayoutField* field;
  int position;      // 1-based first position
  std::string text;  // the bytes found there (fewer at the end of a short record)
  bool plausible;    // the text has the field's shape
};

struct CheckedRecord {
  int64_t number = 0;  // 1-based
  size_t length = 0;   // without the line end
  bool lengthOk = false;
  bool hasLineEnd = true;
  std::vector<CheckedField> fields;
  // The first field that cannot be right, or -1.
  int firstBadField = -1;
  bool ok() const { return lengthOk && hasLineEnd && firstBadField < 0; }
};

// The lengths a record of the layout may have.
std::vector<size_t> recordLengths(const Layout& layout);

// Whether a field's text has its shape (digits, a date, a constant, ...).
bool hasShape(const LayoutField& field, std::string_view text);

// No record of any layout comes near this; a file whose "record" does is
// not an export file (a file with LF line ends, /dev/zero).
inline constexpr size_t kMaxRecordBytes = 4096;

// Reads an export file back record by record (records end with CR LF) and
// checks each against the layout; calls `visit` per record and returns the
// number of records that are not right. Throws IoError when the file
// cannot be read (a folder, a read error), is empty, or holds a record of
// more than kMaxRecordBytes; the records before that one have been
// visited.
int64_t checkFile(const std::string& path, const Layout& layout,
                  const std::function<void(const CheckedRecord&)>& visit);

}  // namespace etq
