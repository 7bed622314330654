#pragma once

#include "Arguments.h"

namespace etq::cli {

// etiquetas export (--db DIR | --pg CONNINFO) --company N (--romaneio N |
//   --nota-key KEY | --nota N) --layout tessaron|203|127 [--output FILE]
//   [--code-page CP] [--cnpj-destinatario CNPJ]
int exportBoxes(Arguments& args);
// etiquetas check FILE --layout tessaron|203|127 [--code-page CP] [--quiet]
int checkExport(Arguments& args);

}  // namespace etq::cli
