/*
 * Runs the boxes command, which writes a document's box list as a workbook or as a PDF. It reads
 * the database location, exactly one of --xlsx and --pdf, and the document selection. It then
 * opens the box-list query and hands the open rows to writeSheet or writeList. Each writer names
 * the written file through reportFile once it knows the box or page count. A query with no rows
 * writes nothing and returns 1.
 */
#include "BoxesCommand.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Counted.h"
#include "DatabaseArgs.h"
#include "ExportCommands.h"
#include "StandardOutput.h"
#include "boxlist/BoxListColumns.h"
#include "boxlist/BoxListReport.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "engine/Value.h"
#include "export/Exporter.h"
#include "report/FieldText.h"
#include "report/PdfOutput.h"
#include "xlsx/QueryWorkbook.h"

namespace etq::cli {
namespace {

// Fonts and PDF files need a GUI application; a command line has no
// display, so it draws offscreen unless told otherwise.
std::unique_ptr<QGuiApplication> guiApplication() {
  // QGuiApplication needs argc and argv to stay valid for as long as it lives, so they are static
  // and outlive every application this returns.
  static int argc = 1;
  static char name[] = "etiquetas";
  static char* argv[] = {name, nullptr};
  // The last argument 0 keeps any QT_QPA_PLATFORM the user already set, and only fills it in when
  // it is absent.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return std::make_unique<QGuiApplication>(argc, argv);
}

// The digits after the decimal point of a mask such as "#,##0.000".
int decimalsOf(const QString& mask) {
  const qsizetype point = mask.indexOf(u'.');
  // For "#,##0.000" the point is at index 5 and the size is 9, so 9 - 5 - 1 = 3 decimals; a mask
  // without a point gives 0.
  return point < 0 ? 0 : static_cast<int>(mask.size() - point - 1);
}

// Numbers with the user's regional separators, as the window shows them.
QString localeText(const Value& value, const QString& format) {
  // Text values, and numbers in columns without a mask, keep the default field text.
  if (!value.isNumber() || format.isEmpty()) return defaultFieldText(value);
  return QLocale::system().toString(value.asFloat(), 'f', decimalsOf(format));
}

int writeSheet(Query& rows, const std::string& path) {
  QueryWorkbookOptions options;
  options.beforeCommit = [&](int64_t written) {
    reportFile("Wrote " + counted(written, "box", "boxes") + " to " + path, path);
  };
  writeQueryWorkbook(rows, sheetFieldsOf(boxListColumns()), path, options);
  return 0;
}

int writeList(Database& db, Query& rows, const BoxSelection& selection, const std::string& path) {
  // Held until the function returns, so the application lives while the report is built and the
  // PDF is painted.
  const auto app = guiApplication();
  Report report = boxListReport(rows, boxListColumns(), boxListHeading(db, selection), localeText);
  writeReportPdf(report, QFile::decodeName(path.c_str()), {}, [&](int pages) {
    reportFile("Wrote " + counted(pages, "page", "pages") + " to " + path, path);
  });
  return 0;
}

}  // namespace

int boxesCommand(Arguments& args) {
  Database db(kModuleDatabase);
  configure(db, databaseLocation(args, false));
  const auto xlsx = args.option("xlsx");
  const auto pdf = args.option("pdf");
  // Neither option, or both, is a usage error.
  if ((xlsx ? 1 : 0) + (pdf ? 1 : 0) != 1) throw UsageError("give exactly one of --xlsx and --pdf");
  const std::string path = xlsx ? *xlsx : *pdf;
  if (path.empty()) throw UsageError(xlsx ? "--xlsx needs a file name" : "--pdf needs a file name");
  const BoxSelection selection = selectionOption(args, db);
  args.finish();

  Query rows(db);
  prepareBoxList(rows, selection);
  rows.open();
  // eof right after open means the document has no boxes.
  if (rows.eof()) {
    std::cerr << kNoBoxesMessage << "\n";
    return 1;
  }
  return xlsx ? writeSheet(rows, path) : writeList(db, rows, selection, path);
}

}  // namespace etq::cli
