#pragma once

#include <optional>
#include <string>

#include "export/BoxSelection.h"

namespace etq {

class Database;

// The document a box list was made for, as its user knows it: a manifest
// by its number, an invoice by its number and series (its key is what the
// list ran with), and the company it was listed for.
struct ListedDocument {
  BoxSelection selection;
  double number = 0;   // the manifest's number, or the invoice's NOTA_SAIDA
  std::string series;  // invoices only; may be empty
};

// Reads what the user knows the listed document by. An invoice that is gone
// keeps its key as its number.
ListedDocument describeListing(Database& db, const BoxSelection& selection);

// What the selection fields of the export window name now: the kind, the
// company, the number typed for that kind and, for an invoice, its key
// when the invoice check has found it.
struct NamedDocument {
  BoxSelection::Kind kind = BoxSelection::Kind::Romaneio;
  double company = 0;
  double number = 0;
  std::optional<double> notaKey;
};

// True when the fields name the listed document: same kind and company,
// and the same manifest, or the same invoice (by its key when known, else
// by its number).
bool namesListedDocument(const NamedDocument& fields, const ListedDocument& listed);

}  // namespace etq
