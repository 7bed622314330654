#pragma once

#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "report/Band.h"

namespace etq {

class Query;

struct PageMargins {
  double top = 6.35;
  double left = 6.35;
  double right = 6.35;
  double bottom = 6.35;
};

// Where printing a report sends it.
enum class OutputDevice {
  Screen,   // the preview window
  Printer,  // a printer chosen in the print dialog, or the default one
  PdfFile,  // the PDF file pdfFileName
};

// What a report with a data pipeline prints when the query has no row.
enum class WhenNoRows {
  BlankPage,   // one page with its background, header and footer only
  DetailOnce,  // the body bands once, their fields empty (a fixed document)
};

// A report definition, in the manner of the original report component:
// paper and margins in millimetres, the output settings, the page header
// and footer, the body bands and the data pipeline they repeat over.
// Plain data: callers build it in code and may change it between
// generations. It does not own the query, which must outlive every
// generation; a unidirectional query streams, so memory does not grow with
// its rows. Not copyable (bands own their elements).
struct Report {
  Report() = default;
  Report(Report&&) = default;
  Report& operator=(Report&&) = default;

  QString documentName = QStringLiteral("Report");
  // Width and height of the sheet held upright; the orientation turns it.
  QSizeF paperSize{210, 297};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  PageMargins margins;

  OutputDevice device = OutputDevice::Screen;
  // May begin with "($MyDocuments)", the user's documents folder. Empty:
  // the document name with ".pdf" in that folder.
  QString pdfFileName;
  bool allowPrintToFile = false;
  bool showPrintDialog = true;

  // Printed on every page, at the top and at the bottom of the margins.
  Band header;
  Band footer;
  // The body: every band once per row of the pipeline (or once without one).
  std::vector<Band> detail;
  Query* pipeline = nullptr;
  WhenNoRows whenNoRows = WhenNoRows::BlankPage;
  // Drawn over the whole sheet of every page, under everything else.
  QImage background;

  // Runs at the start of every generation, before anything is laid out.
  std::function<void(Report&)> beforePrint;
  // The print date's text; default "dd/mm/yyyy".
  std::function<QString(double dayCount)> dateText;

  Band& addDetail(double heightMm);
  // The sheet as it is drawn: width and height after the orientation.
  QSizeF pageSize() const;
  // The PDF file's path with "($MyDocuments)" resolved. A missing
  // documents folder is made, as a desktop makes it; where it cannot be,
  // the home folder stands in for it.
  QString resolvedPdfPath() const;
};

}  // namespace etq
