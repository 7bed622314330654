#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace etq::test {

// A cell as a spreadsheet reader sees it.
struct Cell {
  enum class Type { Empty, Number, Text, Date };
  Type type = Type::Empty;
  double number = 0;
  std::string text;  // the text, or the date as "YYYY-MM-DD HH:MM:SS"

  static Cell empty() { return {}; }
  static Cell num(double v) { return {Type::Number, v, {}}; }
  static Cell str(std::string s) { return {Type::Text, 0, std::move(s)}; }
  static Cell date(std::string iso) { return {Type::Date, 0, std::move(iso)}; }
  friend bool operator==(const Cell& a, const Cell& b) {
    return a.type == b.type && a.number == b.number && a.text == b.text;
  }
};
void PrintTo(const Cell& cell, std::ostream* os);

struct Sheet {
  std::string name;
  std::vector<std::vector<Cell>> rows;  // as many cells as the sheet's width
  // Each cell's number format code, as rows; empty for General.
  std::vector<std::vector<std::string>> formats;
  std::map<std::string, double> widths;  // column letter -> width, where set
};

// Reads a workbook back with openpyxl (Debian's python3-openpyxl, seen by
// /usr/bin/python3). Fails the current test when it cannot be read.
std::vector<Sheet> readWorkbook(const std::string& path);

// A text cell's text as a spreadsheet program shows it: each escape
// "_xHHHH_" (either case of x and of the digits) read as the UTF-16 unit
// it names, from left to right, as openpyxl leaves them.
std::string shownText(const std::string& stored);

// `utf8` with each byte that is not UTF-8 as U+FFFD: what a cell of those
// bytes is to show.
std::string withReplacements(const std::string& utf8);

// The names of the files in `folder` that begin with a dot.
std::vector<std::string> hiddenFiles(const std::string& folder);

}  // namespace etq::test
