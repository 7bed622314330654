#pragma once

#include <QImage>
#include <QSize>

namespace etq {

// The error dialog's two pictures, drawn rather than stored: the
// background of the whole dialog (a navy band down its left side, a thin
// navy frame, white elsewhere) and the error icon (a red disc with a white
// cross), transparent around it.
QImage errorBackground(QSize size);
QImage errorIcon(QSize size);

}  // namespace etq
