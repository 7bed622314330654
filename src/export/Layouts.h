#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportFields.h"

namespace etq {

// What a field of a record may hold, so a file can be checked against its
// layout.
enum class Shape {
  Any,         // any characters
  Digits,      // 0-9 only
  Constant,    // exactly `constant`
  Date,        // DDMMYYYY
  Time,        // HHMMSS
  DateTime19,  // dd/mm/yyyy hh24:mi:ss
  Decimal7,    // 999.999
  LeftText,    // text starting in its first position (a box number)
  RightText,   // text ending in its last position, blanks on the left
  Cnpj,        // 99.999.999/9999-99
};

// What the writer does with a control character (CR, LF, TAB, ...; see
// FieldControls.h) in a field's text, which would break the record or reach
// the importer as it is.
enum class OnControl {
  // The document is refused, naming the box and the field: an altered code
  // or box number would name another thing, with nobody told.
  Refuse,
  // Written as '?', as the code page writes a character it lacks: a
  // description that people read (a company's name with a tab in it).
  Substitute,
};

// One field of a record: everything about it in one row, so a new field
// is one more row.
struct LayoutField {
  const char* name;
  int width;
  Shape shape = Shape::Any;
  // What the writer appends for the current row; a Constant field has none
  // and is written as `constant`.
  FieldFormat format = nullptr;
  const char* constant = nullptr;
  bool cut = false;        // the writer keeps only the first `width` characters
  bool boxNumber = false;  // the writer trims it and pads it with blanks to `width`
  OnControl onControl = OnControl::Refuse;
};

enum class LayoutId { Tessaron, Posicoes203, Posicoes127 };

// One record layout: the single source of truth for the order, widths and
// positions of its fields. "Tessaron ERP" ends in one of two tails chosen by
// GERAR_RASTREABILIDADE; the others have one.
struct Layout {
  LayoutId id;
  const char* key;      // "tessaron", "203", "127"
  const char* caption;  // the radio button's caption
  std::vector<LayoutField> fields;
  std::vector<LayoutField> plainTail;  // Tessaron: CODIGO_SIF .. TARA_CANTONEIRA
  std::vector<LayoutField> traceTail;  // Tessaron: CODIGO_SIF .. CNPJ_FORNECEDOR
  bool fromBox127Query() const { return id == LayoutId::Posicoes127; }
  BoxQuery query() const { return fromBox127Query() ? BoxQuery::Box127 : BoxQuery::BoxList; }
};

const Layout& layout(LayoutId id);
std::optional<LayoutId> layoutByKey(std::string_view key);
int width(const std::vector<LayoutField>& fields);

}  // namespace etq
