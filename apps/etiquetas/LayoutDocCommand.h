#pragma once

#include "Arguments.h"

namespace etq::cli {

// etiquetas layout-doc --layout tessaron|203|127 --output FILE.pdf
//   [--cnpj-destinatario CNPJ]
int layoutDocument(Arguments& args);

}  // namespace etq::cli
