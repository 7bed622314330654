// The export file reader of `etiquetas check`: any bytes read back through
// each of the three layouts, and every field shown as text of an export
// code page. Records must account for every byte, and what is shown must
// be UTF-8 without a control character, so a file cannot drive the
// terminal.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <vector>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "export/FileCheck.h"
#include "export/FileText.h"
#include "support/Check.h"
#include "support/MemoryFile.h"

namespace etq::fuzz {
namespace {

// Code pages an export file may be in, the default first.
const char* const kCodePages[] = {"WINDOWS-1252", "ISO-8859-1",   "ISO-8859-15", "CP850",
                                  "CP437",        "WINDOWS-1250", "KOI8-R"};

// Builds one FileText per entry of kCodePages the first time that index is asked for, then keeps
// it in a function-local static for every later fuzz run. The index must be below the array's
// size, which the caller's ConsumeIntegralInRange bound guarantees.
const FileText& fileText(size_t index) {
  static std::vector<std::unique_ptr<FileText>> texts(std::size(kCodePages));
  if (!texts[index]) texts[index] = std::make_unique<FileText>(kCodePages[index]);
  return *texts[index];
}

void checkShown(const std::string& shown, std::string_view bytes) {
  // Walks the shown text one UTF-8 character at a time. Each character must decode as valid, and
  // must lie outside the C0 controls (below 0x20) and outside DEL plus the C1 range (0x7F to
  // 0x9F). `bytes` is used only in the failure message.
  for (size_t i = 0; i < shown.size();) {
    const Utf8Char c = readUtf8(shown, i);
    check(c.valid, [&] {
      return "check shows a byte that is not UTF-8 for \"" + escapedBytes(bytes) + "\"";
    });
    check(c.code >= 0x20 && !(c.code >= 0x7F && c.code < 0xA0),
          [&] { return "check shows a control character for \"" + escapedBytes(bytes) + "\""; });
    i += c.length;
  }
}

// `record` holds the record's bytes without any line end; that is why a CR LF found inside it
// means the reader split records in the wrong place.
void checkRecord(const CheckedRecord& r, std::string_view record, const FileText& text) {
  check(record.find("\r\n") == std::string_view::npos, "a record holds CR LF");
  std::string joined;
  bool allPlausible = true;
  for (const CheckedField& f : r.fields) {
    // Positions are 1-based and each field must start where the text joined so far ends. For
    // example, fields "AB" then "CDE" must sit at 1 and 3. Empty fields are exempt.
    check(f.position == static_cast<int>(joined.size()) + 1 || f.text.empty(), [&] {
      return std::string("field ") + f.field->name + " is not where the one before ends";
    });
    check(f.plausible == hasShape(*f.field, f.text),
          [&] { return std::string("field ") + f.field->name + " is judged unlike its shape"; });
    allPlausible = allPlausible && f.plausible;
    joined += f.text;
    checkShown(text.show(f.text), f.text);
  }
  // The joined fields must be a prefix of the record. Bytes may remain after them only in a record
  // that is not ok, as the next check requires.
  check(record.substr(0, joined.size()) == joined, "the fields are not the record's bytes");
  if (r.ok()) {
    check(allPlausible && joined.size() == record.size(), "a record with a bad field is ok");
  }
  // The whole record is shown too, not only its fields, so bytes no field claimed are also tested.
  checkShown(text.show(record), record);
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  // Static so one file is reused across runs; each run writes its own bytes into it.
  static MemoryFile file;
  FuzzedDataProvider in(data, size);
  const LayoutId id =
      in.PickValueInArray({LayoutId::Tessaron, LayoutId::Posicoes203, LayoutId::Posicoes127});
  const FileText& text = fileText(in.ConsumeIntegralInRange<size_t>(0, std::size(kCodePages) - 1));
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  file.write(bytes);

  size_t read = 0;
  int64_t records = 0;
  int64_t bad = 0;
  try {
    // checkFile hands records to the callback in file order and returns its own count of bad
    // records, which is compared with the count gathered here.
    const int64_t reported = checkFile(file.path(), layout(id), [&](const CheckedRecord& r) {
      check(r.number == ++records, "records are not numbered 1, 2, 3, ...");
      check(read + r.length <= bytes.size(), "a record runs past the file");
      // `read` is the offset where the current record starts, so the record is the next r.length
      // bytes of the input.
      const std::string_view record = std::string_view(bytes).substr(read, r.length);
      checkRecord(r, record, text);
      read += r.length;
      // A line end is reported apart from the record and must be exactly the two bytes CR LF that
      // follow it.
      if (r.hasLineEnd) {
        check(bytes.compare(read, 2, "\r\n") == 0, "a record's line end is not CR LF");
        read += 2;
      }
      if (!r.ok()) ++bad;
    });
    check(reported == bad, "the count of records that are not right is wrong");
    check(read == bytes.size(), "bytes of the file belong to no record");
    // An empty file must not reach here: it has to throw, which the handler below accepts.
    check(!bytes.empty(), "an empty file passes");
  } catch (const IoError& e) {
    // Only two failures are expected: an empty file, or a record longer than the limit, recognised
    // by "runs past" in the message.
    const bool tooLong = std::string(e.what()).find("runs past") != std::string::npos;
    check(bytes.empty() || tooLong, [&] { return std::string("unexpected failure: ") + e.what(); });
    // "Too long" is believed only if more than kMaxRecordBytes remain after the last record read.
    if (tooLong) check(bytes.size() - read > kMaxRecordBytes, "a short record is called too long");
  }
  return 0;
}
