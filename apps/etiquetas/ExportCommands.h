#pragma once

#include "Arguments.h"
#include "export/BoxSelection.h"

namespace etq {
class Database;
}

namespace etq::cli {

// --company N (--romaneio N | --nota-key KEY | --nota N): the document
// whose boxes a command takes; an invoice number must name one invoice of
// the company.
BoxSelection selectionOption(Arguments& args, Database& db);

// etiquetas export (--db DIR | --pg CONNINFO) --company N (--romaneio N |
//   --nota-key KEY | --nota N) --layout tessaron|203|127 [--output FILE]
//   [--code-page CP] [--cnpj-destinatario CNPJ]
int exportBoxes(Arguments& args);
// etiquetas check FILE --layout tessaron|203|127 [--code-page CP] [--quiet]
int checkExport(Arguments& args);

}  // namespace etq::cli
