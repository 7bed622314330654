#pragma once

#include <QIcon>

namespace etq {

// The pictures of the page buttons: first, previous, next, last.
enum class PageGlyph { First, Previous, Next, Last };
QIcon pageGlyph(PageGlyph glyph);

}  // namespace etq
