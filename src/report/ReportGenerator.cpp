/*
 * Lays a report out one band per step. start() runs beforePrint, builds the page list, layout
 * context and page builder, and opens the pipeline. step() then feeds the body bands to the page
 * builder row by row and finishes when nothing is left. generateReport keeps every page, while
 * streamReport hands each complete page to a sink and frees it.
 */
#include "report/ReportGenerator.h"

#include <algorithm>

#include "base/DateTime.h"
#include "engine/Query.h"
#include "report/DisplayList.h"
#include "report/FieldText.h"
#include "report/LayoutContext.h"
#include "report/PageBuilder.h"
#include "report/Report.h"

namespace etq {

ReportGenerator::ReportGenerator(Report& report)
    : m_report(report), m_pages(std::make_unique<PageList>(report.pageSize())) {}

ReportGenerator::~ReportGenerator() = default;

int ReportGenerator::completePages() const { return m_builder ? m_builder->completePages() : 0; }

void ReportGenerator::start() {
  m_started = true;
  if (m_report.beforePrint) m_report.beforePrint(m_report);
  // Made again after beforePrint, which may change the paper or orientation that the constructor's
  // page list was sized by.
  m_pages = std::make_unique<PageList>(m_report.pageSize());
  LayoutContext::DateText dateText =
      m_report.dateText ? m_report.dateText : LayoutContext::DateText(shortDateText);
  // A negative date means unset, so only the first start without setPrintDate reads the clock.
  if (m_printDate < 0) m_printDate = localNow();
  m_context = std::make_unique<LayoutContext>(*m_pages, std::move(dateText), m_printDate);
  m_builder = std::make_unique<PageBuilder>(m_report, *m_pages, *m_context);
  if (m_report.pipeline) openPipeline();
}

void ReportGenerator::openPipeline() {
  Query& q = *m_report.pipeline;
  // A unidirectional query cannot go back, so an open one is closed and opened again to read from
  // its first row; any other open query is rewound.
  if (q.active() && q.uniDirectional()) q.close();
  if (q.active())
    q.first();
  else
    q.open();
}

bool ReportGenerator::step() {
  if (m_finished) return false;
  if (!m_started) start();
  const std::vector<Band>& body = m_report.detail;
  Query* q = m_report.pipeline;
  if (q && !q->eof()) {
    m_anyRow = true;
    m_context->row = q;
    // With two body bands and three rows, six steps place bands and the seventh finishes; the row
    // advances only after its last band.
    if (m_band < body.size()) m_builder->place(body[m_band++]);
    if (m_band >= body.size()) {
      m_band = 0;
      q->next();
    }
    return true;
  }
  // Bands without a row: with no pipeline, or with DetailOnce when the query had no row at all.
  const bool bodyOnce = !q || (!m_anyRow && m_report.whenNoRows == WhenNoRows::DetailOnce);
  if (bodyOnce && m_band < body.size()) {
    m_context->row = nullptr;
    m_builder->place(body[m_band++]);
    return true;
  }
  finish();
  return false;
}

void ReportGenerator::finish() {
  m_builder->finish();
  m_finished = true;
}

void ReportGenerator::generateUntil(int pages) {
  while (!m_finished && completePages() < pages) step();
}

void ReportGenerator::generateAll() {
  while (step()) {
  }
}

std::unique_ptr<PageList> ReportGenerator::takePages() {
  auto pages = std::move(m_pages);
  m_pages = std::make_unique<PageList>(m_report.pageSize());
  return pages;
}

void ReportGenerator::dropPagesBefore(int index) {
  // Clamped so the page still being made is never freed.
  m_pages->dropPagesBefore(std::min(index, completePages()));
}

void ReportGenerator::dropPagesOutside(int first, int last, int keep) {
  m_pages->dropPagesOutside(first, last, completePages(), keep);
}

std::unique_ptr<PageList> generateReport(Report& report) {
  ReportGenerator generator(report);
  generator.generateAll();
  return generator.takePages();
}

}  // namespace etq

namespace etq {

int streamReport(Report& report, const PageSink& take) {
  ReportGenerator generator(report);
  int next = 0;
  const auto handOver = [&] {
    for (; next < generator.completePages(); ++next) take(generator.pages(), next);
    generator.dropPagesBefore(next);
  };
  while (generator.step()) handOver();
  handOver();
  return next;
}

int countPages(Report& report) {
  return streamReport(report, [](const PageList&, int) {});
}

}  // namespace etq
