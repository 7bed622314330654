#pragma once

#include <QString>

#include "layoutdoc/DocPage.h"

namespace etq {
class Band;
}

namespace etq::layoutdoc {

// Lays a document page out on `band` (of a report with no margins): the
// lines from the top, one per line, then the table as a frame with a line
// under each row. Cells are drawn row by row, left to right, so text taken
// from the page in drawing order reads the table row by row. In cell texts
// kCnpjDestinatarioMark becomes `cnpjDestinatario`.
void layOutDocPage(Band& band, const DocPage& page, const QString& cnpjDestinatario);

}  // namespace etq::layoutdoc
