#pragma once

#include "Arguments.h"

namespace etq::cli {

// etiquetas boxes (--db DIR | --pg CONNINFO) --company N (--romaneio N |
//   --nota-key KEY | --nota N) (--xlsx FILE | --pdf FILE)
// The export window's box list of a document as a workbook or as a printed
// list. A document without boxes writes nothing and fails.
int boxesCommand(Arguments& args);

}  // namespace etq::cli
