#include "export/FileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/FileError.h"

namespace etq {
namespace {

bool digits(std::string_view t, size_t from, size_t n) {
  if (from + n > t.size()) return false;
  for (size_t i = from; i < from + n; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

int number(std::string_view t, size_t from, size_t n) {
  int v = 0;
  for (size_t i = from; i < from + n; ++i) v = v * 10 + (t[i] - '0');
  return v;
}

bool validDate(std::string_view t, size_t day, size_t month, size_t year) {
  return isValidDate(number(t, year, 4), number(t, month, 2), number(t, day, 2));
}

bool validTime(std::string_view t, size_t h, size_t m, size_t s) {
  return number(t, h, 2) < 24 && number(t, m, 2) < 60 && number(t, s, 2) < 60;
}

// No field holds a control byte (C0 or DEL, the same in every code page an
// export file may be in): one would have come from a stored text.
bool withoutControls(std::string_view t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool punctuatedAs(std::string_view t, std::string_view pattern) {
  if (t.size() != pattern.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (pattern[i] == '9' ? !digits(t, i, 1) : t[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<size_t> recordLengths(const Layout& layout) {
  const size_t head = static_cast<size_t>(width(layout.fields));
  if (layout.plainTail.empty()) return {head};
  return {head + static_cast<size_t>(width(layout.plainTail)),
          head + static_cast<size_t>(width(layout.traceTail))};
}

bool hasShape(const LayoutField& f, std::string_view t) {
  const size_t w = static_cast<size_t>(f.width);
  if (t.size() != w) return false;
  switch (f.shape) {
    case Shape::Any:
      return withoutControls(t);
    case Shape::Digits:
      return digits(t, 0, w);
    case Shape::Constant:
      return t == f.constant;
    case Shape::Date:
      return digits(t, 0, 8) && validDate(t, 0, 2, 4);
    case Shape::Time:
      return digits(t, 0, 6) && validTime(t, 0, 2, 4);
    case Shape::DateTime19:
      return punctuatedAs(t, "99/99/9999 99:99:99") && validDate(t, 0, 3, 6) &&
             validTime(t, 11, 14, 17);
    case Shape::Decimal7:
      return punctuatedAs(t, "999.999");
    case Shape::LeftText:
      return t.front() != ' ' && withoutControls(t);
    case Shape::RightText:
      return t.back() != ' ' && withoutControls(t);
    case Shape::Cnpj:
      return punctuatedAs(t, "99.999.999/9999-99");
  }
  return false;
}

namespace {

CheckedRecord checkRecord(int64_t number, std::string_view rec, bool hasLineEnd,
                          const Layout& layout) {
  CheckedRecord out;
  out.number = number;
  out.length = rec.size();
  out.hasLineEnd = hasLineEnd;
  const auto lengths = recordLengths(layout);
  for (size_t l : lengths) out.lengthOk = out.lengthOk || rec.size() == l;

  std::vector<const LayoutField*> table;
  for (const auto& f : layout.fields) table.push_back(&f);
  if (!layout.plainTail.empty()) {
    // Longer than the plain record: read it as one with the traceability
    // tail, which is what the extra characters most likely are.
    const bool traced = rec.size() > lengths.front();
    for (const auto& f : traced ? layout.traceTail : layout.plainTail) table.push_back(&f);
  }
  size_t pos = 0;
  for (const LayoutField* f : table) {
    const std::string_view text =
        pos < rec.size() ? rec.substr(pos, static_cast<size_t>(f->width)) : std::string_view();
    const bool plausible = hasShape(*f, text);
    if (!plausible && out.firstBadField < 0)
      out.firstBadField = static_cast<int>(out.fields.size());
    out.fields.push_back({f, static_cast<int>(pos) + 1, std::string(text), plausible});
    pos += static_cast<size_t>(f->width);
  }
  if (rec.size() > pos && out.firstBadField < 0) out.firstBadField = static_cast<int>(table.size());
  return out;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

[[noreturn]] void cannotRead(const std::string& path, int err) {
  throw FileError(FileAction::Read, path, err);
}

// Splits the bytes read into records at CR LF; a lone LF or CR is part of
// the record's text.
class RecordSplitter {
 public:
  RecordSplitter(const std::string& path, const Layout& layout,
                 const std::function<void(const CheckedRecord&)>& visit)
      : m_path(path), m_layout(layout), m_visit(visit) {}

  void add(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n' && !m_record.empty() && m_record.back() == '\r') {
        m_record.pop_back();
        emit(true);
        continue;
      }
      // One byte more is allowed for a CR whose LF has not come yet.
      if (m_record.size() > kMaxRecordBytes)
        throw IoError("Record " + std::to_string(m_number + 1) + " of " + m_path + " runs past " +
                      std::to_string(kMaxRecordBytes) +
                      " bytes without CR LF: this is not an export file");
      m_record += c;
    }
  }
  void finish() {
    if (!m_record.empty()) emit(false);
  }
  int64_t bad() const { return m_bad; }

 private:
  void emit(bool crlf) {
    const CheckedRecord rec = checkRecord(++m_number, m_record, crlf, m_layout);
    if (!rec.ok()) ++m_bad;
    m_record.clear();
    m_visit(rec);
  }

  const std::string& m_path;
  const Layout& m_layout;
  const std::function<void(const CheckedRecord&)>& m_visit;
  std::string m_record;
  int64_t m_number = 0;
  int64_t m_bad = 0;
};

}  // namespace

int64_t checkFile(const std::string& path, const Layout& layout,
                  const std::function<void(const CheckedRecord&)>& visit) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) cannotRead(path, errno);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) cannotRead(path, errno);
  if (S_ISDIR(st.st_mode)) cannotRead(path, EISDIR);

  RecordSplitter records(path, layout, visit);
  int64_t total = 0;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) cannotRead(path, errno);
    if (n == 0) break;
    total += n;
    records.add(std::string_view(buffer, static_cast<size_t>(n)));
  }
  if (total == 0) throw IoError(path + " is empty: it holds no records");
  records.finish();
  return records.bad();
}

}  // namespace etq
