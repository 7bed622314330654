#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "xlsx/LibraryStderr.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace etq {

class Workbook;

// One worksheet of a Workbook, a light handle that lives no longer than
// it. Rows and columns count from 0. In the workbook's constant-memory mode
// rows must be written in order: a row is flushed to disk as soon as a
// later one is started. Every failure of the library throws XlsxError.
class Worksheet {
 public:
  // Any bytes: written as spreadsheetText() makes them, so the file stays
  // well-formed and shows the text as stored.
  void text(uint32_t row, uint16_t column, const std::string& utf8);
  // `format`: a number format code such as "#,##0.000" (empty: General).
  void number(uint32_t row, uint16_t column, double value, const std::string& format = {});
  // A date and time (a day count, 30 Dec 1899 = 0) shown by a date format:
  // "dd/mm/yyyy", with " hh:mm:ss" when it has a time of day.
  void dateTime(uint32_t row, uint16_t column, double dayCount);
  // Width in the spreadsheet program's character units; may be set at any
  // time before the workbook is closed.
  void setColumnWidth(uint16_t column, double width);

 private:
  friend class Workbook;
  Worksheet(Workbook& book, lxw_worksheet* sheet) : m_book(&book), m_sheet(sheet) {}

  Workbook* m_book;
  lxw_worksheet* m_sheet;
};

// An Office Open XML workbook (.xlsx) written by libxlsxwriter in its
// constant-memory mode: each worksheet's rows go to a temporary file as
// they are written, so memory stays flat whatever their number. Nothing
// appears at `path` until close(); a workbook dropped unclosed writes
// nothing. What the library would print on standard error by itself is
// kept from it (LibraryStderr): its failures come as exceptions. Not
// copyable; single-threaded.
class Workbook {
 public:
  // `shownAs`: the file the user knows, for messages, when the library
  // writes a staging file beside it (empty: `path`).
  explicit Workbook(const std::string& path, const std::string& shownAs = {});
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // A new worksheet after the others; without a name it gets the library's
  // default ("Sheet" and its position, from 1). The name is taken as
  // xmlLegalText() makes it.
  Worksheet addWorksheet(std::string_view name = {});
  // Assembles the file at the path; a failure of the file system throws
  // FileError naming the shown file. The workbook is spent afterwards,
  // whether it succeeded or threw.
  void close();

 private:
  friend class Worksheet;
  struct Release {
    void operator()(lxw_workbook* book) const;
  };
  lxw_format* dateFormat(bool withTime);
  lxw_format* numberFormat(const std::string& code);
  lxw_workbook* handle() const;

  std::string m_path;
  std::string m_shownAs;
  // Before the library's workbook, which it outlives.
  LibraryStderr m_libraryStderr;
  std::unique_ptr<lxw_workbook, Release> m_book;
  lxw_format* m_date = nullptr;
  lxw_format* m_dateTime = nullptr;
  std::map<std::string, lxw_format*> m_numberFormats;  // owned by the library's workbook
};

// The serial number a spreadsheet program gives a day count: the same
// number from 1 March 1900 on; one less before, where those programs count
// a 29 February 1900 that never was.
double spreadsheetSerial(double dayCount);

}  // namespace etq
