/*
 * Keeps one table of the preview's zoom choices. zoomItems builds the shown list from its captions
 * once, on first call; applyZoomItem matches a chosen caption back to its row and sets either a
 * fit mode or a percentage.
 */
#include "print/ZoomItems.h"

#include <array>

#include "report_viewer/ReportViewer.h"

namespace etq {

namespace {

struct ZoomItem {
  const char16_t* text;
  ReportViewer::ZoomMode mode;
  int percent;
};

// Row order is list order; "Tamanho Normal" and "100%" both give 100 percent, and the percent of
// the two fit rows is never read.
constexpr std::array kItems{
    ZoomItem{u"Largura da Página", ReportViewer::ZoomMode::PageWidth, 100},
    ZoomItem{u"Página Inteira", ReportViewer::ZoomMode::WholePage, 100},
    ZoomItem{u"Tamanho Normal", ReportViewer::ZoomMode::Percentage, 100},
    ZoomItem{u"10%", ReportViewer::ZoomMode::Percentage, 10},
    ZoomItem{u"25%", ReportViewer::ZoomMode::Percentage, 25},
    ZoomItem{u"50%", ReportViewer::ZoomMode::Percentage, 50},
    ZoomItem{u"75%", ReportViewer::ZoomMode::Percentage, 75},
    ZoomItem{u"100%", ReportViewer::ZoomMode::Percentage, 100},
    ZoomItem{u"150%", ReportViewer::ZoomMode::Percentage, 150},
};

}  // namespace

const QStringList& zoomItems() {
  static const QStringList items = [] {
    QStringList list;
    for (const ZoomItem& item : kItems) list << QString::fromUtf16(item.text);
    return list;
  }();
  return items;
}

// Exact text match, first row wins; an unknown text leaves the viewer's zoom as it was.
void applyZoomItem(ReportViewer& viewer, const QString& text) {
  for (const ZoomItem& item : kItems) {
    if (text != QString::fromUtf16(item.text)) continue;
    if (item.mode == ReportViewer::ZoomMode::Percentage)
      viewer.setZoomPercentage(item.percent);
    else
      viewer.setZoomMode(item.mode);
    return;
  }
}

}  // namespace etq
