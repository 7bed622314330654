/*
 * Builds the inconsistency report in millimetres: the page setup, then the header, detail and
 * footer bands, then the query bound as the data pipeline. Every rule stops at kRuleRight. The
 * title and the page number are placed so that both end exactly there.
 */
#include "errors/RelatorioInconsistencias.h"

#include <utility>

#include "report/ShapeElements.h"
#include "report/TextElement.h"

namespace etq {
namespace {

// The rules end where the title and the page number end: 202 mm from the
// left margin would run into the right one (the paper is 210.079 mm wide
// with 6.35 mm margins, so 197.379 mm are printable).
constexpr double kRuleRight = 196.85;
constexpr double kRuleWeight = 0.75;

void addRule(Band& band, double left, double top) {
  // The width is whatever remains up to the common right end: a rule starting at 0.265 is 196.585
  // wide.
  band.addHorizontalLine(left, top, kRuleRight - left, kRuleWeight);
}

ReportFont arial(double size, bool bold = false, bool italic = false) {
  return ReportFont{QStringLiteral("Arial"), size, bold, italic};
}

// A header line the window fills before printing: its box keeps its size.
void addHeaderLine(Band& header, const char* name, double left, double top, double width) {
  // Created empty and named so that RelatorioBeforePrint can find it by name and set its text.
  TextElement& line = header.addLabel(QString(), left, top, width, arial(9, false, true));
  line.name = name;
  line.autoSize = false;
}

void addHeader(Report& r) {
  Band& h = r.header;
  h = Band(38.1);
  // The title box ends at the rule's end, since 99.748 + 97.102 = 196.85, and right alignment
  // keeps its last letter there.
  h.addLabel(QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377, 97.102,
             arial(14, true), TextAlign::Right);
  addRule(h, 0.265, 18.256);
  h.addLabel(QStringLiteral("Empresa:"), 0.794, 20.638, 14.023, arial(9, false, true));
  addHeaderLine(h, "pplbEmpresa", 15.61, 20.638, 113.242);
  h.addLabel(QStringLiteral("Período:"), 2.117, 25.4, 12.7, arial(9, false, true));
  addHeaderLine(h, "pplbPeriodo", 15.61, 25.4, 67.733);
  addRule(h, 0, 32.808);
  // Where the numbers match, column titles share a left edge with their detail fields, as
  // Documento and Descrição do at 86.519 and 107.95.
  const std::pair<const char*, double> titles[] = {
      {"Empresa", 0.794},  {"Data", 13.229},      {"Chave", 40.217},
      {"Espécie", 49.477}, {"Documento", 86.519}, {"Descrição", 107.95},
  };
  for (const auto& [title, left] : titles)
    h.addLabel(QString::fromUtf8(title), left, 33.338, 20, arial(8));  // sized to its text
  addRule(h, 0, 37.306);
}

void addDetail(Report& r) {
  Band& d = r.addDetail(3.704);
  d.addField("CODIGO_EMPRESA", 0.529, 0, 11.113, arial(8), TextAlign::Right);
  d.addField("DATA", 13.229, 0, 16.933, arial(8));
  d.addField("CHAVE", 30.956, 0, 17.463, arial(8), TextAlign::Right);
  d.addField("ESPECIE", 49.213, 0, 35.983, arial(8));
  d.addField("DOCUMENTO", 86.519, 0, 20.638, arial(8));
  // The memo prints DESCRICAO_ERRO from i.*, not the 250-character DESCRICAO the grid shows.
  d.addMemo("DESCRICAO_ERRO", 107.95, 0, 85.461, arial(8));
}

void addFooter(Report& r) {
  Band& f = r.footer;
  f = Band(5.027);
  addRule(f, 0, 0);
  f.addLabel(QStringLiteral("Velor - Sistemas Corporativos - RB"), 0, 0.529, 52.652, arial(9));
  f.addLabel(QStringLiteral("Emissão:"), 138.377, 0.529, 14.023, arial(9));
  f.addSystemText(SystemVariable::PrintDate, 153.723, 0.529, 16.404, arial(9));
  f.addLabel(QStringLiteral("Pag.:"), 178.859, 0.529, 7.408, arial(9));
  // Likewise, 194.998 + 1.852 = 196.85 puts the page number's right edge on the rule's end.
  f.addSystemText(SystemVariable::PageNumber, 194.998, 0.529, 1.852, arial(9), TextAlign::Right);
}

}  // namespace

Report relatorioInconsistencias(Query& rows) {
  Report r;
  r.documentName = QStringLiteral("Inconsistências Contábeis");
  r.paperSize = QSizeF(210.079, 296.863);
  r.orientation = QPageLayout::Portrait;
  r.margins = PageMargins{6.35, 6.35, 6.35, 19.05};
  r.device = OutputDevice::Screen;
  r.allowPrintToFile = true;
  addHeader(r);
  addDetail(r);
  addFooter(r);
  r.pipeline = &rows;
  return r;
}

}  // namespace etq
