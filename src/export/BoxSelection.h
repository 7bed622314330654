#pragma once

#include <cstdint>
#include <string>

namespace etq {

class Query;
class SqlLines;

// Which boxes to list: the document kind ('R' a load manifest, 'N' an
// outbound invoice), the document's key and the company (0 for all).
struct BoxSelection {
  enum class Kind { Romaneio, Nota };
  Kind kind = Kind::Romaneio;
  double company = 0;
  double romaneio = 0;  // SEQUENCIAL_ROMANEIO, for manifests
  double notaKey = 0;   // SEQUENCIAL_NOTA_SAIDA, for invoices
};

// The statement of the box list (the grid and the first two file layouts)
// and of the "127 Posições" query. Both have the two branches chosen by
// :TIPO and the filters where a parameter of 0 lifts the filter, and read
// raw columns only: every export field is computed from them in C++.
void setBoxListSql(SqlLines& sql);
void setBox127Sql(SqlLines& sql);

// Sets the four parameters (:CODIGO_EMPRESA, :SEQUENCIAL_ROMANEIO,
// :SEQUENCIAL_NOTA_SAIDA, :TIPO) of either statement. The parameter of the
// branch not chosen keeps its value: :TIPO excludes that branch anyway.
// The filter of a key that is not 0 becomes a plain comparison, so that the
// cost of a document does not grow with the database: the statement's text
// depends on which keys are 0 (set them through this function), while the
// values stay parameters.
void applySelection(Query& query, const BoxSelection& selection);

// Copies the parameters of `from` into the same-named parameters of `to`.
void copyParams(Query& from, Query& to);

}  // namespace etq
