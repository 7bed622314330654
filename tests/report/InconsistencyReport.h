#pragma once

#include "report/Report.h"

namespace etq::test {

// A report laid out like the accounting inconsistency report: an A4 sheet
// of 210.079 x 296.863 mm, a header with the title, the company and period
// lines and the column titles, a detail band of 3.704 mm whose description
// wraps and grows, and a footer with the emission date and page number.
// `company` and `period` fill their header lines before printing.
Report inconsistencyReport(Query& rows, const QString& company, const QString& period);

}  // namespace etq::test
