#pragma once

#include <span>

#include "layoutdoc/DocPage.h"

namespace etq::layoutdoc {

// The pages of each document, in print order: "Tessaron ERP" (three),
// "203 Posições" (one) and "127 Posições" (one).
std::span<const DocPage> tessaronDocPages();
std::span<const DocPage> posicoes203DocPages();
std::span<const DocPage> posicoes127DocPages();

}  // namespace etq::layoutdoc
