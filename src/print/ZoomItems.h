#pragma once

#include <QStringList>

namespace etq {

class ReportViewer;

// The zoom list of the preview, in order: "Largura da Página",
// "Página Inteira", "Tamanho Normal", then percentages.
const QStringList& zoomItems();

// Sets the viewer's zoom for the item of that text; "Tamanho Normal" is
// 100%. Unknown texts change nothing.
void applyZoomItem(ReportViewer& viewer, const QString& item);

}  // namespace etq
