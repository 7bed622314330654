// The "Tessaron ERP" document: the record of 376 or 447 bytes over two
// pages, then the separated form of the file, which no export writes.
#include <array>

#include "layoutdoc/DocPages.h"
#include "layoutdoc/LayoutPageTexts.h"

namespace etq::layoutdoc {
namespace {

// Both record pages share these lines, so page 2 repeats the title and the intro above its table.
constexpr auto kRecordLines = layoutPageLines("* tamanho 376 ou 447 bytes");

// Thirty-five rows, the longest page, the one kCellPaddingMm is sized for. Here the document
// number takes nine positions instead of the six in the 203-byte layout. Later fields therefore
// sit further on, and the box number ends at 206 instead of 203. The rows from 207 to 332 have no
// counterpart in that layout.
constexpr DocRow kPage1Rows[] = {
    {"1 a 3", "Alfa-Numérico", "Código da Filial", ""},
    {"4 a 6", "Numérico", "Série do Documento", "Obrigatório"},
    {"7 a 15", "Numérico", "Número do documento com 9 posições e zeros a  esquerda", "Obrigatório"},
    {"16 a 18", "Numérico", "No. do item do documento com 3 posições e zeros a esquerda", ""},
    {"19 a 24", "Numérico",
     "Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo", ""},
    {"25 a 36", "Alfa-Numérico", "Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)",
     ""},
    {"37 a 48", "Alfa-Numérico", "Cod. Produto com 12 posições alinhado a esquerda", "Obrigatório"},
    {"49 a 52", "Alfa-Numérico", "Cod. Referencia do Produto fixo  0 + mais 3 espaços", ""},
    {"53 a 60", "Alfa-Numérico", "Data de produção do volume", "Obrigatório"},
    {"61 a 68", "Alfa-Numérico", "Data de Validade do volume", "Obrigatório"},
    {"69 a 76", "Alfa-Numérico", "Data de congelamento do volume", ""},
    {"77 a 84", "Alfa-Numérico", "Brancos", ""},
    {"85 a 90", "Numérico", "Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500",
     "Obrigatório"},
    {"91 a 96", "Numérico", "Tara Interna - com 3 decimais Ex. 100 g ficaria 000100",
     "Obrigatório"},
    {"97 a 102", "Numérico", "Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000",
     "Obrigatório"},
    {"103 a 103", "Alfa-Numérico", "E = em estoque, B = Baixado (Mandar com B)", ""},
    {"104 a 130", "Alfa-Numérico", "Brancos", ""},
    {"131 a 140", "Alfa-Numérico", "Preencher com * + 9 espaços em branco", ""},
    {"141 a 143", "Numérico", "Quant. Interna do Volume", ""},
    {"144 a 146", "Numérico", "Quant. dentro das embalagens dentro do volume", ""},
    {"147 a 149", "Alfa-Numérico", "Brancos", ""},
    {"150 a 155", "Numérico", "Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500",
     "Obrigatório"},
    {"156 a 158", "Alfa-Numérico", "Preencher com TMV", ""},
    {"159 a 164", "Numérico", "Hora de geração do volume Ex. 14h:48m:09s ' 144809", ""},
    {"165 a 171", "Alfa-Numérico", "Brancos", ""},
    {"171 a 171", "Alfa-Numérico", "Preencger com TMV", ""},
    {"174 a 174", "Alfa-Numérico", "Brancos", ""},
    {"175 a 180", "Numérico", "Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000", "Obrigatório"},
    {"181 a 181", "Alfa-Numérico", "Brancos", ""},
    {"182 a 206", "Numérico", "Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)",
     "Obrigatório"},
    {"207 a 246", "Alfa-Numérico", "Codigo de Barras", ""},
    {"247 a 260", "Alfa-Numérico", "Número Caixa", ""},
    {"261 a 320", "Alfa-Numérico", "Unidade de Produção", ""},
    {"321 a 328", "Alfa-Numérico", "Data da Embalagem (formato DDMMYYYY)", ""},
    {"329 a 332", "Alfa-Numérico", "Número SIF", ""},
};

// Page 2 continues at 333 and ends at 447. Its first five rows end at 376, the shorter record size
// that the size line names.
constexpr DocRow kPage2Rows[] = {
    {"333 a 352", "Numérico", "ID Pallet", ""},
    {"353 a 358", "Numérico", "Tara Pallet", ""},
    {"359 a 364", "Numérico", "Tara Rack", ""},
    {"365 a 370", "Numérico", "Tara Strech", ""},
    {"371 a 376", "Numérico", "Tara Cantoneira", ""},
    {"377 a 377", "Numérico", "Banda (1 ou 2)", ""},
    {"378 a 381", "Numérico", "Sequência Abate Exemplo 0001", ""},
    {"382 a 389", "Numérico", "Data de Abate DDMMYYYY", ""},
    {"390 a 398", "Numérico", "Id Espécie Animal", ""},
    {"399 a 399", "Alfa-Numérico", "Sexo M ou F", ""},
    {"400 a 408", "Numérico", "Id Idade Animal", ""},
    {"409 a 424", "Numérico", "D.I.A", ""},
    {"425 a 433", "Numérico", "Id Registro Abate", ""},
    {"434 a 447", "Numérico", "CNPJ Fornecedor", ""},
};

// Column 3 is Restrição. Rows 5 to 13 of kPage2Rows are positions 377 to 447, exactly the part a
// 447-byte record adds to a 376-byte one. The note covers their empty restriction cells with one
// word-wrapped text.
constexpr DocNote kPage2Notes[] = {
    {3, 5, 13, "Campos obrigatórios na caso o registro do aquivo tenha 447 bytes"},
};

// These are the page's own lines, not layoutPageLines: this page describes the semicolon-separated
// file, so it has its own title and no size line.
constexpr DocLine kSeparatedLines[] = {
    {LineStyle::Title, "Lay-Out Importação de Produtos - Padrão CSV"},
    {LineStyle::Heading, "Informações gerais sobre o arquivo."},
    {LineStyle::Body, "As informações  devem ser separadas por \";\""},
    {LineStyle::Body, "Não precisa de tamanho fixo de campos "},
    {LineStyle::Body, "As informações precisam seguir a ordem dos campos descritos abaixo"},
    {LineStyle::Body, "O arquivo deverá possuir a extensão txt."},
    {LineStyle::Heading, "Estrutura lógica do arquivo."},
};

// 50 + 112 + 24 = 186 mm, the same total width as kLayoutColumns, so both tables span the same
// width between the margins.
constexpr DocColumn kSeparatedColumns[] = {
    {"Campo", 50},
    {"Descrição", 112},
    {"Restrição", 24},
};

// Rows give three cells and leave the fourth null. That cell is never read, because layOutDocPage
// reads only as many cells as the page has columns.
constexpr DocRow kPage3Rows[] = {
    {"NúmeroCaixa", "Número da Caixa que esta no código de Barras", "Obrigatório"},
    {"Código Produto", "Código do Produto para ser identificado", "Obrigatório"},
    {"Data Produção", "Data de produção do volume", "Obrigatório"},
    {"Data Validade", "Data de Validade do volume", "Obrigatório"},
    {"Peso Líquido", "Peso Líquido do Produto", "Obrigatório"},
    {"Embalagem Primária", "Tara Interna com 3 decimais", "Obrigatório"},
    {"Embalagem Secundária", "Tara Externa com 3 decimais", "Obrigatório"},
    {"Peso Bruto", "Peso Bruto de Qtde KG com 3 decimais", "Obrigatório"},
    {"Quantidade Peças", "Qtde PC/CX com 3 decimais", "Obrigatório"},
    {"SIF", "SIF", "Obrigatório"},
};

// Print order: the two record pages, then the separated form. Only page 2 carries notes.
constexpr std::array<DocPage, 3> kPages{{
    {kRecordLines, kLayoutColumns, kPage1Rows, {}},
    {kRecordLines, kLayoutColumns, kPage2Rows, kPage2Notes},
    {kSeparatedLines, kSeparatedColumns, kPage3Rows, {}},
}};

}  // namespace

// The three pages in print order, backed by static storage.
std::span<const DocPage> tessaronDocPages() { return kPages; }

}  // namespace etq::layoutdoc
