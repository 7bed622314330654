#include "export/ListedDocument.h"

#include "engine/Database.h"
#include "engine/Query.h"

namespace etq {

ListedDocument describeListing(Database& db, const BoxSelection& selection) {
  ListedDocument listed;
  listed.selection = selection;
  if (selection.kind == BoxSelection::Kind::Romaneio) {
    listed.number = selection.romaneio;
    return listed;
  }
  listed.number = selection.notaKey;
  Query q(db);
  q.setSql(
      "SELECT NOTA_SAIDA, SERIE FROM VELOR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :CHAVE");
  q.paramByName("CHAVE").setFloat(selection.notaKey);
  q.open();
  if (q.eof()) return listed;
  listed.number = q.field(0).asFloat();
  listed.series = q.field(1).asText();
  return listed;
}

bool namesListedDocument(const NamedDocument& fields, const ListedDocument& listed) {
  const BoxSelection& s = listed.selection;
  if (fields.kind != s.kind || fields.company != s.company) return false;
  if (s.kind == BoxSelection::Kind::Romaneio) return fields.number == s.romaneio;
  if (fields.notaKey) return *fields.notaKey == s.notaKey;
  return fields.number == listed.number;
}

}  // namespace etq
