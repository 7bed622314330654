#pragma once

#include <functional>
#include <memory>

#include "report/DisplayList.h"

namespace etq {

class LayoutContext;
class PageBuilder;
struct Report;

// One generation of a report's pages. It lays the report out a row at a
// time, so a viewer can show the first page while the rest is still to be
// made: step() places one band, generateUntil() as many bands as a
// number of pages needs. The first step runs the report's beforePrint,
// takes the print date and opens the pipeline from its first row (a
// closed query is opened, a unidirectional one read again). The report
// and its query must outlive the generator and not change while it runs.
// Failures of the query or of the definition are thrown and end nothing
// else: the pages made so far stay readable. Single-threaded.
class ReportGenerator {
 public:
  explicit ReportGenerator(Report& report);
  ~ReportGenerator();
  ReportGenerator(const ReportGenerator&) = delete;
  ReportGenerator& operator=(const ReportGenerator&) = delete;

  // Places the next band of the body (of the current row, with a
  // pipeline); false once the report is complete. A step is small, so a
  // caller that drops pages between steps holds few.
  bool step();
  void generateUntil(int completePages);
  void generateAll();

  bool finished() const { return m_finished; }
  // Pages that will not change any more: all of them once finished.
  int completePages() const;
  const PageList& pages() const { return *m_pages; }
  // Hands the pages over; the generator has none afterwards.
  std::unique_ptr<PageList> takePages();
  // Frees the complete pages before `index` (see PageList).
  void dropPagesBefore(int index);
  // Frees the complete pages outside first..last (0-based, inclusive),
  // except `keep`.
  void dropPagesOutside(int first, int last, int keep = -1);
  // The print date the pages show (a day count); set before the first
  // step, a generation laid out again shows the date of the first.
  double printDate() const { return m_printDate; }
  void setPrintDate(double dayCount) { m_printDate = dayCount; }

 private:
  void start();
  void openPipeline();
  void finish();

  Report& m_report;
  std::unique_ptr<PageList> m_pages;
  std::unique_ptr<LayoutContext> m_context;
  std::unique_ptr<PageBuilder> m_builder;
  bool m_started = false;
  bool m_finished = false;
  bool m_anyRow = false;
  size_t m_band = 0;  // the next band of the body to place
  double m_printDate = -1;
};

// All pages of the report at once.
std::unique_ptr<PageList> generateReport(Report& report);

// Generates the report and hands each page to `take` (with its index from
// 0) as soon as it is complete, then drops it: memory holds the page being
// made and the fonts and pictures, whatever the number of pages. Returns
// the number of pages. What `take` throws ends the generation.
using PageSink = std::function<void(const PageList& pages, int index)>;
int streamReport(Report& report, const PageSink& take);
// The number of pages, from a generation that keeps none.
int countPages(Report& report);

}  // namespace etq
