#pragma once

#include <string>

#include "export/Layouts.h"
#include "report/Report.h"

namespace etq {

class Query;

// The printable descriptions of the three export layouts, for the people
// who set up the import on the receiving side: each a report definition of
// fixed pages on A4 without margins, Tahoma type, a frame-and-rule table
// per page and the same background picture on every page. Each starts with
// the original's output settings: document name "Report", device "Screen",
// PDF file "($MyDocuments)\Report.pdf", printing to a file not allowed;
// the caller changes them before printing.

// The text of q_layout, whose one row makes the "Tessaron ERP" document
// print once.
inline constexpr const char* kLayoutQueryText = "select 1 campo\n  from dual";

// "Tessaron ERP" (ppRelLayout): three pages, the second and the third each
// on a new page. With `q_layout` the document is printed once per row of
// it, and a query without rows gives one blank page; the query is opened by
// each generation and must outlive the report. Without a query (null) the
// document is printed once: the same pages as one row gives.
Report tessaronLayoutDoc(Query* q_layout);

// "203 Posições" (ppRelLayout203): one page.
Report layout203Doc();

// "127 Posições" (ppRelLayout127): one page; the row "96 a 113" names
// `cnpjDestinatario`, the setting the export writes into those positions.
// Throws Error when that setting could not fill its field, as the export
// refuses it.
Report layout127Doc(const std::string& cnpjDestinatario);

// The document of `layout`; `q_layout` is taken by "Tessaron ERP" only and
// the CNPJ by "127 Posições" only.
Report layoutDoc(LayoutId layout, const std::string& cnpjDestinatario, Query* q_layout = nullptr);

}  // namespace etq
