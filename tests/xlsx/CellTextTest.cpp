// Any text into a workbook: the file stays well-formed XML, a real reader
// opens it, and each cell shows the text as stored (bytes that are not
// UTF-8 as U+FFFD), and refused past the cell's limit.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "TempDir.h"
#include "XlsxReadBack.h"
#include "base/Errors.h"
#include "xlsx/CellText.h"
#include "xlsx/Workbook.h"

namespace etq {
namespace {

using namespace std::string_literals;
using test::Cell;

const std::string r = "\xEF\xBF\xBD";  // U+FFFD

std::string times(size_t n, const std::string& s) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

struct TextCase {
  std::string stored;
  std::string shown;  // what a spreadsheet program shows
};

std::vector<TextCase> hostileTexts() {
  std::string highBytes, controls;
  for (int b = 0x80; b <= 0xFF; ++b) highBytes += static_cast<char>(b);
  for (int b = 0; b < 0x20; ++b)
    if (b != '\t' && b != '\n' && b != '\r') controls += static_cast<char>(b);
  return {
      {"Açúcar <cristal> & \"sal\"", "Açúcar <cristal> & \"sal\""},
      {"tab\tand\nline", "tab\tand\nline"},
      {"crlf\r\nand cr\rend", "crlf\r\nand cr\rend"},
      {highBytes, times(128, r)},  // each byte 0x80-0xFF alone
      {"x\x80y", "x" + r + "y"},
      {"x\xE2\x82", "x" + r + r},                                      // cut sequence at the end
      {"x\xE2\x82y", "x" + r + r + "y"},                               // cut sequence inside
      {"x\xC0\xAFy", "x" + r + r + "y"},                               // overlong '/'
      {"x\xED\xA0\x80y", "x" + r + r + r + "y"},                       // surrogate
      {"x\xF4\x90\x80\x80y", "x" + r + r + r + r + "y"},               // past U+10FFFF
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x\xEF\xBF\xBEy\xEF\xBF\xBFz"},  // U+FFFE, U+FFFF
      {"a" + controls + "b", "a" + controls + "b"},
      {"before\0after"s, "before\0after"s},
      {"\0"s, "\0"s},
      {"_x0041_", "_x0041_"},
      {"_X0041_", "_X0041_"},
      {"_x004G_ _x41_ _x0041", "_x004G_ _x41_ _x0041"},
      {"__x0041__x0042_x", "__x0041__x0042_x"},
      {"a_x005F_b", "a_x005F_b"},
      {"\x01x0041_", "\x01x0041_"},
      {"\xF0\x9F\x98\x80 emoji", "\xF0\x9F\x98\x80 emoji"},
      // What the fuzz target found.
      {"Frig\x91\x8D<Rfic6o rig", "Frig" + r + r + "<Rfic6o rig"},
      {"F\xC2r" + std::string(24, '\0') + "\x9El", "F" + r + "r" + std::string(24, '\0') + r + "l"},
  };
}

TEST(SpreadsheetText, EscapesWhatXmlCannotHoldOrAReaderWouldChange) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\x01"
       "b",
       "a_x0001_b"},
      {"a\0b"s, "a_x0000_b"},
      {"cr\r\n", "cr_x000D_\n"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "_xFFFE__xFFFF_"},
      {"_x0041_ _X00ff_", "_x005F_x0041_ _x005F_X00ff_"},
      {"_x004G_", "_x004G_"},
      {"A\xFF"
       "B",
       "A" + r + "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(spreadsheetText(c.in), c.out) << c.in;
}

TEST(SpreadsheetText, AnyTextReadsBackAsStored) {
  test::TempDir dir;
  const std::string path = dir / "hostile.xlsx";
  const std::vector<TextCase> cases = hostileTexts();
  {
    Workbook book(path);
    Worksheet sheet = book.addWorksheet("Caixas\xFF\x01");
    // Header titles go the same way.
    for (size_t i = 0; i < cases.size(); ++i)
      sheet.text(0, static_cast<uint16_t>(i), cases[i].stored);
    for (size_t i = 0; i < cases.size(); ++i)
      sheet.text(static_cast<uint32_t>(i + 1), 0, cases[i].stored);
    book.close();
  }
  const auto sheets = test::readWorkbook(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Caixas" + r + r);
  const auto& rows = sheets[0].rows;
  ASSERT_EQ(rows.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    for (const Cell& cell : {rows[0].at(i), rows[i + 1].at(0)}) {
      ASSERT_EQ(cell.type, Cell::Type::Text) << i;
      EXPECT_EQ(test::shownText(cell.text), cases[i].shown) << "case " << i;
    }
  }
}

// A cell holds 32,767 characters as the spreadsheet counts them (UTF-16
// units); the escapes count towards the library's limit of as many. A text
// that does not fit fails the file rather than being cut.
TEST(SpreadsheetText, ATextLongerThanACellHoldsIsAFailure) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string fits[] = {
      std::string(kCellTextLimit, 'a'),
      times(kCellTextLimit / 2, emoji),
      times(kCellTextLimit / 7, "\x01"),
  };
  const std::string tooLong[] = {
      std::string(kCellTextLimit + 1, 'a'),         times(kCellTextLimit / 2 + 1, emoji),
      times(kCellTextLimit / 7 + 1, "\x01"),        times(kCellTextLimit / 13 + 1, "_x0041_"),
      std::string(kCellTextLimit - 1, 'a') + emoji,
  };
  test::TempDir dir;
  const std::string path = dir / "long.xlsx";
  {
    Workbook book(path);
    Worksheet sheet = book.addWorksheet();
    for (size_t i = 0; i < std::size(fits); ++i) sheet.text(static_cast<uint32_t>(i), 0, fits[i]);
    for (const std::string& text : tooLong)
      EXPECT_THROW(sheet.text(10, 0, text), Error) << text.size();
    book.close();
  }
  const auto rows = test::readWorkbook(path).at(0).rows;
  ASSERT_EQ(rows.size(), std::size(fits));
  for (size_t i = 0; i < std::size(fits); ++i)
    EXPECT_TRUE(test::shownText(rows[i].at(0).text) == fits[i]) << "case " << i;
}

}  // namespace
}  // namespace etq
