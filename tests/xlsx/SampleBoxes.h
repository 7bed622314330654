#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xlsx/SheetField.h"

namespace etq {
class Database;
}

namespace etq::test {

// A few boxes written into a fresh database: a product code with leading
// zeros, numbers, a date and a date with a time, a date of January 1900,
// and a box whose quantity, weight and dates are all Null.
void writeSampleBoxes(Database& db);

// Their listing, one row per box in the order written: NUMERO_CAIXA,
// CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, DATA_PRODUCAO,
// DATA_VALIDADE; none when `empty`.
std::string sampleBoxesSql(bool empty = false);

// The fields of that listing as a window declares them.
std::vector<SheetField> sampleBoxFields();

}  // namespace etq::test
