#include "boxlist/BoxListColumns.h"

#include "engine/Query.h"

namespace etq {

namespace {

constexpr const char* kWeightFormat = "###,###,###,##0.000";

}  // namespace

const std::vector<BoxListColumn>& boxListColumns() {
  static const std::vector<BoxListColumn> columns = {
      {"NUMERO_ETIQUETA", QStringLiteral("Etiqueta"), FieldKind::Other, {}, 93, false},
      {"CODIGO_PRODUTO", QStringLiteral("Código"), FieldKind::Other, {}, 78, false},
      {"DESCRICAO_PRODUTO", QStringLiteral("Descrição"), FieldKind::Other, {}, 267, false},
      {"QUANTIDADE_PECAS", QStringLiteral("Qtde. Peças"), FieldKind::Float, {}, 101, true},
      {"PESO_BRUTO", QStringLiteral("Peso Bruto"), FieldKind::Float, kWeightFormat, 115, true},
      {"PESO_LIQUIDO", QStringLiteral("Peso Líquido"), FieldKind::Float, kWeightFormat, 109, true},
  };
  return columns;
}

const BoxListColumn* findBoxListColumn(const std::string& field) {
  for (const BoxListColumn& c : boxListColumns())
    if (QString::fromStdString(c.field).compare(QString::fromStdString(field),
                                                Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

std::vector<SheetField> sheetFieldsOf(const std::vector<BoxListColumn>& columns) {
  std::vector<SheetField> fields;
  for (const BoxListColumn& c : columns) {
    // A number the grid shows blank (a manifest's box without a weight)
    // stays blank.
    fields.push_back(
        {c.field, c.title.toStdString(), c.kind, c.displayFormat.toStdString(), c.number});
  }
  return fields;
}

void prepareBoxList(Query& query, const BoxSelection& selection) {
  setBoxListSql(query.sql());
  applySelection(query, selection);
  query.setUniDirectional(true);
}

BoxSelection selectionOf(Query& boxList) {
  auto number = [&](const char* name) {
    const Param* p = boxList.params().find(name);
    return p ? p->value().asFloat() : 0.0;
  };
  const Param* kind = boxList.params().find("TIPO");
  BoxSelection s;
  s.kind = kind && kind->value().asText() == "N" ? BoxSelection::Kind::Nota
                                                 : BoxSelection::Kind::Romaneio;
  s.company = number("CODIGO_EMPRESA");
  s.romaneio = number("SEQUENCIAL_ROMANEIO");
  s.notaKey = number("SEQUENCIAL_NOTA_SAIDA");
  return s;
}

}  // namespace etq
