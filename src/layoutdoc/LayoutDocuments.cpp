/*
 * Builds the report definitions of the three layout documents from their static page data.
 * documentOf gives each document the shared page setup, background and output defaults, then one
 * detail band per page, each starting a new page. The public builders add what their own document
 * needs, and layoutDoc picks one of them by LayoutId.
 */
#include "layoutdoc/LayoutDocuments.h"

#include "base/Errors.h"
#include "export/ExportSettings.h"
#include "layoutdoc/DocBackground.h"
#include "layoutdoc/DocPageBand.h"
#include "layoutdoc/DocPages.h"

namespace etq {
namespace {

Report documentOf(std::span<const layoutdoc::DocPage> pages, const QString& cnpjDestinatario) {
  Report report;
  report.documentName = QStringLiteral("Report");
  report.paperSize = QSizeF(210, 297);
  report.orientation = QPageLayout::Portrait;
  report.margins = PageMargins{0, 0, 0, 0};
  report.device = OutputDevice::Screen;
  report.pdfFileName = QStringLiteral("($MyDocuments)\\Report.pdf");
  report.allowPrintToFile = false;
  report.background = layoutdoc::docBackground();
  for (const layoutdoc::DocPage& page : pages) {
    Band& band = report.addDetail(0);
    band.startsNewPage = true;
    layoutdoc::layOutDocPage(band, page, cnpjDestinatario);
  }
  return report;
}

}  // namespace

Report tessaronLayoutDoc(Query* q_layout) {
  Report report = documentOf(layoutdoc::tessaronDocPages(), QString());
  report.pipeline = q_layout;
  report.whenNoRows = WhenNoRows::BlankPage;
  return report;
}

Report layout203Doc() { return documentOf(layoutdoc::posicoes203DocPages(), QString()); }

Report layout127Doc(const std::string& cnpjDestinatario) {
  // The CNPJ is checked before any band is built, so a refused setting never yields a document.
  if (auto problem = cnpjDestinatarioProblem(cnpjDestinatario)) throw Error(*problem);
  return documentOf(layoutdoc::posicoes127DocPages(), QString::fromStdString(cnpjDestinatario));
}

Report layoutDoc(LayoutId layout, const std::string& cnpjDestinatario, Query* q_layout) {
  switch (layout) {
    case LayoutId::Tessaron:
      return tessaronLayoutDoc(q_layout);
    case LayoutId::Posicoes203:
      return layout203Doc();
    case LayoutId::Posicoes127:
      return layout127Doc(cnpjDestinatario);
  }
  // Reached only for a LayoutId value outside the three cases.
  throw Error("Unknown export layout");
}

}  // namespace etq
