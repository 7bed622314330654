/*
 * Reads a written .xlsx back by running an openpyxl script through a shell and parsing the JSON it
 * prints into Sheet and Cell values that tests compare directly. The script and the path are
 * single-quoted into one command. When the run fails, the output is empty, the JSON is not an
 * array, and the current test fails. The other helpers give the text a spreadsheet program would
 * show: shownText resolves _xHHHH_ escapes, withReplacements swaps bytes that are not UTF-8, and
 * hiddenFiles lists dot-files.
 */
#include "XlsxReadBack.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>

namespace etq::test {
namespace {

// Prints one JSON array of sheets, with each cell as null, {"n"}, {"d"} or {"s"}. bool is tested
// before int because Python's bool is an int, and widths are kept only for columns with a custom
// width.
constexpr const char* kReader = R"PY(
import json, sys, datetime, openpyxl
# Opened as a stream: openpyxl judges a named file by its extension.
book = openpyxl.load_workbook(open(sys.argv[1], "rb"))
def cell(c):
    v = c.value
    if v is None: return None
    if isinstance(v, datetime.datetime): return {"d": v.strftime("%Y-%m-%d %H:%M:%S")}
    # A date cell of serial 0 to 1 comes back as a time of day.
    if isinstance(v, datetime.time): return {"d": "1899-12-30 " + v.strftime("%H:%M:%S")}
    if isinstance(v, bool): return {"n": int(v)}
    if isinstance(v, (int, float)): return {"n": v}
    return {"s": str(v)}
out = []
for sheet in book.worksheets:
    rows = [[cell(c) for c in row] for row in sheet.iter_rows()]
    formats = [["" if c.number_format == "General" else c.number_format for c in row]
               for row in sheet.iter_rows()]
    widths = {k: d.width for k, d in sheet.column_dimensions.items() if d.customWidth}
    out.append({"name": sheet.title, "rows": rows, "formats": formats, "widths": widths})
print(json.dumps(out))
)PY";

// Collects all of the command's standard output in 64 KiB reads. It returns an empty string when
// the process cannot start or exits nonzero, and any partial output is dropped.
std::string run(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  std::string out;
  std::array<char, 65536> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  if (pclose(p) != 0) return {};
  return out;
}

// Wraps the string in single quotes for the shell, writing each embedded quote as '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A JSON null becomes an empty cell. Otherwise the key decides the kind: "n" gives a number, "d" a
// date, and anything else is read as text from "s".
Cell toCell(const QJsonValue& v) {
  if (v.isNull()) return Cell::empty();
  const QJsonObject o = v.toObject();
  if (o.contains("n")) return Cell::num(o["n"].toDouble());
  if (o.contains("d")) return Cell::date(o["d"].toString().toStdString());
  return Cell::str(o["s"].toString().toStdString());
}

}  // namespace

// Lets gtest print mismatched cells with their kind and value.
void PrintTo(const Cell& cell, std::ostream* os) {
  switch (cell.type) {
    case Cell::Type::Empty:
      *os << "(empty)";
      break;
    case Cell::Type::Number:
      *os << "number " << cell.number;
      break;
    case Cell::Type::Text:
      *os << "text \"" << cell.text << "\"";
      break;
    case Cell::Type::Date:
      *os << "date " << cell.text;
      break;
  }
}

std::vector<Sheet> readWorkbook(const std::string& path) {
  const std::string json =
      run("/usr/bin/python3 -c " + quoted(kReader) + " " + quoted(path) + " 2>/dev/null");
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
  // EXPECT rather than ASSERT, so on failure the test goes on and receives no sheets.
  EXPECT_TRUE(doc.isArray()) << "openpyxl could not read " << path;
  std::vector<Sheet> sheets;
  for (const QJsonValue& s : doc.array()) {
    const QJsonObject o = s.toObject();
    Sheet sheet;
    sheet.name = o["name"].toString().toStdString();
    for (const QJsonValue& r : o["rows"].toArray()) {
      std::vector<Cell> row;
      for (const QJsonValue& c : r.toArray()) row.push_back(toCell(c));
      sheet.rows.push_back(std::move(row));
    }
    for (const QJsonValue& r : o["formats"].toArray()) {
      std::vector<std::string> row;
      for (const QJsonValue& f : r.toArray()) row.push_back(f.toString().toStdString());
      sheet.formats.push_back(std::move(row));
    }
    const QJsonObject widths = o["widths"].toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it)
      sheet.widths[it.key().toStdString()] = it.value().toDouble();
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

std::string shownText(const std::string& stored) {
  const QString in = QString::fromUtf8(stored);
  QString out;
  // An escape needs seven units: "_", "x" or "X", four hex digits, then "_". For example,
  // "_x0041_" becomes 'A', and the scan moves on by 7.
  auto isEscape = [&](qsizetype i) {
    if (i + 7 > in.size() || in[i] != u'_' || (in[i + 1] != u'x' && in[i + 1] != u'X') ||
        in[i + 6] != u'_')
      return false;
    bool ok = false;
    in.mid(i + 2, 4).toUShort(&ok, 16);
    return ok;
  };
  for (qsizetype i = 0; i < in.size();) {
    if (isEscape(i)) {
      out += QChar(in.mid(i + 2, 4).toUShort(nullptr, 16));
      i += 7;
    } else {
      // Anything that is not an escape is copied one UTF-16 unit at a time.
      out += in[i++];
    }
  }
  return out.toStdString();
}

std::string withReplacements(const std::string& utf8) {
  // QString::fromUtf8 turns each invalid byte into U+FFFD, and converting back yields UTF-8 again.
  return QString::fromUtf8(utf8).toStdString();
}

std::vector<std::string> hiddenFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] == '.') names.push_back(name);
  }
  return names;
}

}  // namespace etq::test
