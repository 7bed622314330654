#pragma once

#include <array>
#include <span>

namespace etq::layoutdoc {

// The documents are printed on A4 sheets, upright.
inline constexpr double kSheetWidthMm = 210;
inline constexpr double kSheetHeightMm = 297;

// A page of a layout document as data: the lines above its table, then the
// table. Texts are UTF-8 and printed exactly as written here, double blanks
// and all; a document's builder never composes them.

enum class LineStyle {
  Title,    // centred on the sheet, larger and bold
  Heading,  // bold
  Body,
};

struct DocLine {
  LineStyle style;
  const char* text;
};

struct DocColumn {
  const char* title;
  double widthMm;
};

// Up to four cells, left to right; a table of fewer columns leaves the
// last ones null.
using DocRow = std::array<const char*, 4>;

// One text over the cells of `column` from `firstRow` to `lastRow`
// (0-based, inclusive), word-wrapped in that column.
struct DocNote {
  int column;
  int firstRow;
  int lastRow;
  const char* text;
};

struct DocPage {
  std::span<const DocLine> lines;
  std::span<const DocColumn> columns;
  std::span<const DocRow> rows;
  std::span<const DocNote> notes;
};

// Stands for the receiving establishment's CNPJ in a cell text; the
// document puts the installation's setting in its place.
inline constexpr const char* kCnpjDestinatarioMark = "{cnpj_destinatario}";

}  // namespace etq::layoutdoc
