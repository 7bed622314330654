#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "boxlist/BoxListColumns.h"
#include "report/Report.h"

namespace etq {

class Database;
class Query;
class Value;
struct BoxSelection;

// What the printed box list names at its top.
struct BoxListHeading {
  QString company;   // the legal name; "<Todas>" for all companies
  QString document;  // "Romaneio 1234", "Nota 123456", "Nota 2001 Série 1"
};

// The heading of a selection, read from the database.
BoxListHeading boxListHeading(Database& db, const BoxSelection& selection);

// A value as the list prints it, by its column's display format.
using BoxValueText = std::function<QString(const Value& value, const QString& displayFormat)>;

// The printed box list: on A4 paper, the company and the document at the
// top of every page with the columns' titles, one line per row of `rows`
// with `columns` spread over the width in proportion to their widths in the
// grid (numbers right-aligned; a text longer than its column goes on over
// more lines of its row), and the print date and the page number at the
// foot of every page, the number ending with the rule. The report reads
// `rows`, which must outlive it.
Report boxListReport(Query& rows, const std::vector<BoxListColumn>& columns,
                     const BoxListHeading& heading, BoxValueText text);

}  // namespace etq
