#include "boxlist/BoxListReport.h"

#include <algorithm>
#include <cmath>

#include "engine/Query.h"
#include "engine/Value.h"
#include "export/BoxSelection.h"
#include "report/TextElement.h"

namespace etq {
namespace {

constexpr double kMargin = 10;
constexpr double kWidth = 210 - 2 * kMargin;
constexpr double kColumnGap = 1.5;
constexpr double kLineHeight = 4.2;

ReportFont arial(double size, bool bold = false) {
  ReportFont font;
  font.size = size;
  font.bold = bold;
  return font;
}

const ReportFont kCompanyFont = arial(12, true);
const ReportFont kTitleFont = arial(10, true);
const ReportFont kDocumentFont = arial(10);
const ReportFont kHeadFont = arial(8, true);
const ReportFont kRowFont = arial(8);

QString wholeNumber(double v) { return QString::number(std::llround(v)); }

QString companyName(Database& db, double company) {
  if (company <= 0) return QStringLiteral("<Todas>");
  Query q(db);
  q.setSql("SELECT RAZAO_SOCIAL FROM VELOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
  q.paramByName("EMPRESA").setFloat(company);
  q.open();
  return QString::fromStdString(q.field(0).asText());
}

QString invoiceText(Database& db, double key) {
  Query q(db);
  q.setSql(
      "SELECT NOTA_SAIDA, SERIE FROM VELOR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :CHAVE");
  q.paramByName("CHAVE").setFloat(key);
  q.open();
  if (q.eof()) return QStringLiteral("Nota (chave %1)").arg(wholeNumber(key));
  QString text = QStringLiteral("Nota ") + wholeNumber(q.field(0).asFloat());
  const std::string series = q.field(1).asText();
  if (!series.empty()) text += QStringLiteral(" Série ") + QString::fromStdString(series);
  return text;
}

// Each column's left edge and width in millimetres. The gap lies between
// columns, so the last one ends where the rules do.
std::vector<std::pair<double, double>> columnPlaces(const std::vector<BoxListColumn>& columns) {
  double total = 0;
  for (const BoxListColumn& c : columns) total += std::max(c.gridWidth, 1);
  std::vector<std::pair<double, double>> places;
  double left = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const double width = kWidth * std::max(columns[i].gridWidth, 1) / total;
    places.emplace_back(left, i + 1 < columns.size() ? width - kColumnGap : width);
    left += width;
  }
  return places;
}

void addHeader(Report& report, const std::vector<BoxListColumn>& columns,
               const BoxListHeading& heading) {
  Band& band = report.header;
  band.height = 19;
  band.addLabel(heading.company, 0, 0, kWidth, kCompanyFont).autoSize = false;
  band.addLabel(QStringLiteral("Lista de Caixas"), 0, 6.5, kWidth / 2, kTitleFont);
  band.addLabel(heading.document, kWidth / 2, 6.5, kWidth / 2, kDocumentFont, TextAlign::Right);
  const auto places = columnPlaces(columns);
  for (size_t i = 0; i < columns.size(); ++i) {
    const TextAlign align = columns[i].number ? TextAlign::Right : TextAlign::Left;
    band.addLabel(columns[i].title, places[i].first, 13, places[i].second, kHeadFont, align)
        .autoSize = false;
  }
  band.addHorizontalLine(0, 17.5, kWidth, 0.75);
}

void addRow(Report& report, const std::vector<BoxListColumn>& columns, const BoxValueText& text) {
  Band& band = report.addDetail(kLineHeight);
  const auto places = columnPlaces(columns);
  for (size_t i = 0; i < columns.size(); ++i) {
    const BoxListColumn& c = columns[i];
    TextElement& field = band.addField(c.field, places[i].first, 0.3, places[i].second, kRowFont,
                                       c.number ? TextAlign::Right : TextAlign::Left);
    field.autoSize = false;
    // A text longer than its column (a 26-character box number) goes on
    // over the next lines of its row, whole, instead of into the next
    // column.
    field.wordWrap = !c.number;
    const QString format = c.displayFormat;
    std::get<FieldRef>(field.source).format = [text, format](const Value& v) {
      return text(v, format);
    };
  }
}

void addFooter(Report& report) {
  Band& band = report.footer;
  band.height = 7;
  band.addHorizontalLine(0, 1, kWidth, 0.5);
  band.addLabel(QStringLiteral("Emitido em"), 0, 2.5, 18, kRowFont);
  band.addSystemText(SystemVariable::PrintDate, 18, 2.5, 30, kRowFont);
  // "Página 12" as one text, ending where the rule ends whatever the
  // number's width.
  band.addSystemText(SystemVariable::PageNumber, kWidth - 40, 2.5, 40, kRowFont, TextAlign::Right)
      .prefix = QStringLiteral("Página ");
}

}  // namespace

BoxListHeading boxListHeading(Database& db, const BoxSelection& s) {
  BoxListHeading heading;
  heading.company = companyName(db, s.company);
  heading.document = s.kind == BoxSelection::Kind::Romaneio
                         ? QStringLiteral("Romaneio ") + wholeNumber(s.romaneio)
                         : invoiceText(db, s.notaKey);
  return heading;
}

Report boxListReport(Query& rows, const std::vector<BoxListColumn>& columns,
                     const BoxListHeading& heading, BoxValueText text) {
  Report report;
  report.documentName = QStringLiteral("Lista de Caixas");
  report.margins = {kMargin, kMargin, kMargin, kMargin};
  report.pipeline = &rows;
  addHeader(report, columns, heading);
  addRow(report, columns, text);
  addFooter(report);
  return report;
}

}  // namespace etq
