// The "127 Posições" document: one page. The CNPJ row names the
// receiving establishment's CNPJ through kCnpjDestinatarioMark.
#include <array>

#include "layoutdoc/DocPages.h"
#include "layoutdoc/LayoutPageTexts.h"

namespace etq::layoutdoc {
namespace {

// The shared intro with this document's size line appended, seven lines in all.
constexpr auto kLines = layoutPageLines("* tamanho = 128 bytes");

// Four cells per row, matching kLayoutColumns. The tenth row holds kCnpjDestinatarioMark, which
// layOutDocPage swaps for the CNPJ that layout127Doc has already validated.
constexpr DocRow kRows[] = {
    {"1 a 12", "Numérico", "Número Caixa  - Formato: 999999999999", "Obrigatório"},
    {"13 a 19", "Numérico", "Código do Produto utilizado pelo Destinatário - Formato: 9999999",
     "Obrigatório"},
    {"20 a 21", "Numérico", "Idioma - Formato: 99", "Obrigatório"},
    {"22 a 28", "Numérico", "Peso Líquido - Qtde KG com 3 casas decimais - Formato: 999.999",
     "Obrigatório"},
    {"29 a 31", "Numérico", "Quantidade PC/CX - Formato: 999", "Obrigatório"},
    {"32 a 38", "Numérico", "Peso Bruto- Qtde KG com 3 casas decimais - Formato: 999.999",
     "Obrigatório"},
    {"39 a 57", "Alfa-Numérico", "Data de Produção - Formato: dd/mm/yyyy hh:mm:ss", "Obrigatório"},
    {"58 a 76", "Alfa-Numérico", "datacongresf - Formato: dd/mm/yyyy hh:mm:ss", "Obrigatório"},
    {"77 a 95", "Alfa-Numérico", "Data de Validade - Formato: dd/mm/yyyy hh:mm:ss", "Obrigatório"},
    {"96 a 113", "Alfa-Numérico", "CNPJ do Destinatário - Texto Fixo Contendo: {cnpj_destinatario}",
     "Obrigatório"},
    {"114 a 127", "Alfa-Numérico", "Rastreablidade - Texto Fixo Contendo: 00000000000000",
     "Obrigatório"},
};

// One page without notes. Its spans point at the constexpr arrays above, which live for the whole
// program, so the returned span stays valid.
constexpr std::array<DocPage, 1> kPages{{
    {kLines, kLayoutColumns, kRows, {}},
}};

}  // namespace

// The one page of this document.
std::span<const DocPage> posicoes127DocPages() { return kPages; }

}  // namespace etq::layoutdoc
