#pragma once

#include <QString>
#include <vector>

namespace etq {

struct FontEntry;

enum class TextAlign { Left, Center, Right };

// A line of a text element, `x` millimetres from the left of its box.
struct TextLine {
  QString text;
  double x = 0;
};

// Breaks `text` into lines for a box `widthMm` wide: a new line at every
// line break of the text and, when `wrap`, before a word that would pass
// the box (a word wider than the box is broken where it must). Spaces
// inside a line are kept as typed; a letter typed with a combining accent
// comes out as the composed letter where Unicode has one. Each line is
// placed by `align`; a line wider than the box starts at its left
// (right-aligned: ends at its right).
std::vector<TextLine> breakLines(const QString& text, const FontEntry& font, double widthMm,
                                 TextAlign align, bool wrap);

}  // namespace etq
