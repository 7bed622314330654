#pragma once

#include <QImage>

namespace etq::layoutdoc {

// The picture under every page of the layout documents: a pale double
// frame with corner marks and a faint band at the head of the sheet, an A4
// sheet at 150 dots per inch. Drawn once, then shared.
const QImage& docBackground();

}  // namespace etq::layoutdoc
