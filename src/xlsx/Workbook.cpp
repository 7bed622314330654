/*
 * Wraps libxlsxwriter so that each library failure becomes an exception and what the library
 * prints on standard error is held back by a LibraryStderr scope around each call. Worksheets are
 * thin handles that call back into their Workbook for the shared date and number formats, which
 * are made on first use and cached. close() turns the staged rows into the file. After it returns
 * or throws, the library handle is gone and handle() throws for any later call.
 */
#include "xlsx/Workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "base/Errors.h"
#include "base/FileError.h"
#include "base/XmlText.h"
#include "xlsx/CellText.h"

namespace etq {
namespace {

constexpr double kFirstSerialAfterPhantomDay = 61;  // 1 March 1900

[[noreturn]] void fail(const char* what, lxw_error error) {
  throw Error(std::string(what) + ": " + lxw_strerror(error));
}

void check(const char* what, lxw_error error) {
  if (error != LXW_NO_ERROR) fail(what, error);
}

// A whole day count is a plain date; 45000.25 has a time of day and gets the date-and-time format.
bool hasTimeOfDay(double dayCount) { return dayCount != std::floor(dayCount); }

// Failures of the files the library writes, which leave errno saying why.
bool isFileFailure(lxw_error error) {
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return true;
    default:
      return false;
  }
}

}  // namespace

double spreadsheetSerial(double dayCount) {
  // Day count 1 becomes serial 0 and 60 becomes 59; 60.5 becomes 59.5; from 61 the numbers match,
  // and 0 and below pass unchanged.
  if (dayCount >= 1 && dayCount < kFirstSerialAfterPhantomDay) return dayCount - 1;
  return dayCount;
}

void Workbook::Release::operator()(lxw_workbook* book) const { lxw_workbook_free(book); }

Workbook::Workbook(const std::string& path, const std::string& shownAs)
    : m_path(path), m_shownAs(shownAs.empty() ? path : shownAs) {
  lxw_workbook_options options{};
  // In this mode rows are flushed as later ones start, so each worksheet must be written row after
  // row.
  options.constant_memory = LXW_TRUE;
  const LibraryStderr::Scope quiet(m_libraryStderr);
  m_book.reset(workbook_new_opt(m_path.c_str(), &options));
  // A null workbook from the library is reported as lack of memory.
  if (!m_book) throw Error("Cannot start the spreadsheet " + path + ": out of memory");
}

Workbook::~Workbook() {
  const LibraryStderr::Scope quiet(m_libraryStderr);
  m_book.reset();
}

lxw_workbook* Workbook::handle() const {
  if (!m_book) throw Error("The spreadsheet " + m_path + " is already closed");
  return m_book.get();
}

Worksheet Workbook::addWorksheet(std::string_view name) {
  const std::string owned = xmlLegalText(name);
  const LibraryStderr::Scope quiet(m_libraryStderr);
  // An empty name passes null so the library chooses its default; a given name goes in, and into
  // any message, as xmlLegalText made it.
  lxw_worksheet* sheet = workbook_add_worksheet(handle(), name.empty() ? nullptr : owned.c_str());
  // The library would say why only on standard error: a bad name, or no
  // room for the sheet's temporary file.
  if (!sheet) throw Error("Cannot add the worksheet \"" + owned + "\" to " + m_path);
  return Worksheet(*this, sheet);
}

lxw_format* Workbook::dateFormat(bool withTime) {
  // The reference selects the cached slot, so each of the two formats is created once and shared
  // by every date cell.
  lxw_format*& format = withTime ? m_dateTime : m_date;
  if (!format) {
    const LibraryStderr::Scope quiet(m_libraryStderr);
    format = workbook_add_format(handle());
    if (!format) throw Error("Cannot add a date format to " + m_path);
    format_set_num_format(format, withTime ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
  }
  return format;
}

lxw_format* Workbook::numberFormat(const std::string& code) {
  // An empty code means General: no format goes to the library.
  if (code.empty()) return nullptr;
  // operator[] adds a null slot for a new code for the block below to fill; if adding the format
  // throws, the slot stays null and the next call tries again.
  lxw_format*& format = m_numberFormats[code];
  if (!format) {
    const LibraryStderr::Scope quiet(m_libraryStderr);
    format = workbook_add_format(handle());
    if (!format) throw Error("Cannot add the number format " + code + " to " + m_path);
    format_set_num_format(format, xmlLegalText(code).c_str());
  }
  return format;
}

void Workbook::close() {
  lxw_workbook* book = handle();
  // Cleared first so that afterwards errno tells only what the close did.
  errno = 0;
  lxw_error error;
  {
    const LibraryStderr::Scope quiet(m_libraryStderr);
    // workbook_close frees the workbook whatever it returns.
    error = workbook_close(book);
  }
  const int err = errno;
  // Release, not reset: the workbook is already freed, and the deleter must not free it again.
  m_book.release();
  if (error == LXW_NO_ERROR) return;
  const std::string message =
      "Cannot write the spreadsheet " + m_shownAs + ": " + lxw_strerror(error);
  // File failures carry errno's cause, or EIO when the library left errno at 0; other failures
  // throw IoError with the same message.
  if (isFileFailure(error))
    throw FileError(FileError(FileAction::Write, m_shownAs, err ? err : EIO), message);
  throw IoError(message);
}

void Worksheet::text(uint32_t row, uint16_t column, const std::string& utf8) {
  const LibraryStderr::Scope quiet(m_book->m_libraryStderr);
  check("Cannot write a text cell",
        worksheet_write_string(m_sheet, row, column, spreadsheetText(utf8).c_str(), nullptr));
}

void Worksheet::number(uint32_t row, uint16_t column, double value, const std::string& format) {
  lxw_format* shown = m_book->numberFormat(format);
  const LibraryStderr::Scope quiet(m_book->m_libraryStderr);
  check("Cannot write a number cell", worksheet_write_number(m_sheet, row, column, value, shown));
}

void Worksheet::dateTime(uint32_t row, uint16_t column, double dayCount) {
  lxw_format* format = m_book->dateFormat(hasTimeOfDay(dayCount));
  const LibraryStderr::Scope quiet(m_book->m_libraryStderr);
  // The date goes in as a number, the spreadsheet serial, shown through the date format.
  check("Cannot write a date cell",
        worksheet_write_number(m_sheet, row, column, spreadsheetSerial(dayCount), format));
}

void Worksheet::setColumnWidth(uint16_t column, double width) {
  const LibraryStderr::Scope quiet(m_book->m_libraryStderr);
  check("Cannot set a column's width",
        worksheet_set_column(m_sheet, column, column, width, nullptr));
}

}  // namespace etq
