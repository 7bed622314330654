#pragma once

#include <algorithm>
#include <array>

#include "layoutdoc/DocPage.h"

namespace etq::layoutdoc {

// What every page that describes a fixed-width record shows above its
// table, and the table's columns. The size line that ends the lines is the
// document's own.

inline constexpr std::array<DocLine, 6> kLayoutIntro{{
    {LineStyle::Title, "Leiaute Importação de Produtos"},
    {LineStyle::Heading, "Informações gerais sobre o arquivo."},
    {LineStyle::Body,
     "As informações  do tipo  numérica deverão  ser  preenchidas com zeros à esquerda e as "
     "informações "},
    {LineStyle::Body,
     "alfa-numéricas deverão ser alinhadas à esquerda, preenchida com espaços  em branco à "
     "direita."},
    {LineStyle::Body, "O arquivo deverá possuir a extensão txt."},
    {LineStyle::Heading, "Estrutura lógica do arquivo."},
}};

constexpr std::array<DocLine, kLayoutIntro.size() + 1> layoutPageLines(const char* sizeLine) {
  std::array<DocLine, kLayoutIntro.size() + 1> lines{};
  std::copy(kLayoutIntro.begin(), kLayoutIntro.end(), lines.begin());
  lines.back() = {LineStyle::Body, sizeLine};
  return lines;
}

inline constexpr std::array<DocColumn, 4> kLayoutColumns{{
    {"Posição", 21},
    {"Tipo", 29},
    {"Descrição", 112},
    {"Restrição", 24},
}};

}  // namespace etq::layoutdoc
