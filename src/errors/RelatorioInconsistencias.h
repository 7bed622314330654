#pragma once

#include "report/Report.h"

namespace etq {

class Query;

// The printed list of accounting inconsistencies: A4 (210.079 x 296.863 mm),
// a header with the title, the company line (pplbEmpresa) and the period
// line (pplbPeriodo) and the column titles, one detail band per row of
// `rows` whose description is printed whole, wrapped at words, the band
// growing with it, and a footer with the emission date and the page
// number; everything it prints lies within the page's margins. Output to
// the screen by default; printing to a file allowed.
// `rows` must outlive the report. Widget-free.
Report relatorioInconsistencias(Query& rows);

}  // namespace etq
