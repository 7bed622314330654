// The "203 Posições" document: one page.
#include <array>

#include "layoutdoc/DocPages.h"
#include "layoutdoc/LayoutPageTexts.h"

namespace etq::layoutdoc {
namespace {

// The same seven lines as the other fixed-width pages; only the last, the size line, differs.
constexpr auto kLines = layoutPageLines("* tamanho = 203 bytes");

// Thirty rows, each filling all four columns; an empty string rather than null leaves the
// restriction blank. Each range begins one past the end of the previous one, from 1 to 203, so
// together they cover the record size that the size line states without gaps. The numeric fields
// carry three implied decimals in six digits, as their own examples show.
constexpr DocRow kRows[] = {
    {"1 a 3", "Alfa-Numérico", "Código da Filial", ""},
    {"4 a 6", "Numérico", "Série do Documento", "Obrigatório"},
    {"7 a 12", "Numérico", "Número do documento com 6 posições e zeros a  esquerda", "Obrigatório"},
    {"13 a 15", "Numérico", "No. do item do documento com 3 posições e zeros a esquerda", ""},
    {"16 a 21", "Numérico",
     "Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo", ""},
    {"22 a 33", "Alfa-Numérico", "Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)",
     ""},
    {"34 a 45", "Alfa-Numérico", "Cod. Produto com 12 posições alinhado a esquerda", "Obrigatório"},
    {"46 a 49", "Alfa-Numérico", "Cod. Referencia do Produto fixo  0 + mais 3 espaços", ""},
    {"50 a 57", "Alfa-Numérico", "Data de produção do volume", "Obrigatório"},
    {"58 a 65", "Alfa-Numérico", "Data de Validade do volume", "Obrigatório"},
    {"66 a 73", "Alfa-Numérico", "Data de congelamento do volume", ""},
    {"74 a 81", "Alfa-Numérico", "Brancos", ""},
    {"82 a 87", "Numérico", "Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500",
     "Obrigatório"},
    {"88 a 93", "Numérico", "Tara Interna - com 3 decimais Ex. 100 g ficaria 000100",
     "Obrigatório"},
    {"94 a 99", "Numérico", "Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000", "Obrigatório"},
    {"100 a 100", "Alfa-Numérico", "E = em estoque, B = Baixado (Mandar com B)", ""},
    {"101 a 127", "Alfa-Numérico", "Brancos", ""},
    {"128 a 137", "Alfa-Numérico", "Preencher com * + 9 espaços em branco", ""},
    {"138 a 140", "Numérico", "Quant. Interna do Volume", ""},
    {"141 a 143", "Numérico", "Quant. dentro das embalagens dentro do volume", ""},
    {"144 a 146", "Alfa-Numérico", "Brancos", ""},
    {"147 a 152", "Numérico", "Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500",
     "Obrigatório"},
    {"153 a 155", "Alfa-Numérico", "Preencher com TMV", ""},
    {"156 a 161", "Numérico", "Hora de geração do volume Ex. 14h:48m:09s ' 144809", ""},
    {"162 a 167", "Alfa-Numérico", "Brancos", ""},
    {"168 a 170", "Alfa-Numérico", "Preencger com TMV", ""},
    {"171 a 171", "Alfa-Numérico", "Brancos", ""},
    {"172 a 177", "Numérico", "Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000", "Obrigatório"},
    {"178 a 178", "Alfa-Numérico", "Brancos", ""},
    {"179 a 203", "Numérico", "Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)",
     "Obrigatório"},
};

// One page without notes, laid out with the shared four columns. The spans refer to the static
// arrays above, so they stay valid after the call.
constexpr std::array<DocPage, 1> kPages{{
    {kLines, kLayoutColumns, kRows, {}},
}};

}  // namespace

// The single page of this document, for layOutDocPage through documentOf.
std::span<const DocPage> posicoes203DocPages() { return kPages; }

}  // namespace etq::layoutdoc
