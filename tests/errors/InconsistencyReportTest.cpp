#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdlib>

#include "ErrorsFixture.h"
#include "PdfReadBack.h"
#include "TempDir.h"
#include "data/Lookups.h"
#include "engine/Query.h"
#include "errors/ProcessarContabilizacaoInconsistencia.h"
#include "forms/DataGrid.h"
#include "report_viewer/PrinterOutput.h"
#include "text/DisplayText.h"

namespace etq {
namespace {

using test::modalsDuring;

QString collapsed(QString text) { return text.replace(QRegularExpression("\\s+"), " ").trimmed(); }

// The printer of the print dialog, answered as a user sending it to a file.
class PrintToFile {
 public:
  explicit PrintToFile(const std::string& path) {
    setPrintDialogRunner([path](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(QString::fromStdString(path));
      return int(QDialog::Accepted);
    });
  }
  ~PrintToFile() { setPrintDialogRunner(nullptr); }
};

class InconsistencyReport : public test::ErrorsFixture {
 protected:
  // Runs an inconsistency session and prints its report from the window
  // into a PDF file in m_dir; returns the file's path.
  std::string printedInconsistencies() {
    const std::string pdf = m_dir / "inconsistencias.pdf";
    PrintToFile answer(pdf);
    modalsDuring([] { failInHandler("ORA-20099: CTB_ONLINE"); },
                 [&](QWidget* w) {
                   auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
                   if (!form) {
                     ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
                     w->close();
                     return;
                   }
                   form->cxGrid1DBTableView1->setCurrentRow(1);
                   form->B_Imprime->click();
                   m_gridRowAfterPrinting = form->cxGrid1DBTableView1->currentRow();
                   form->B_Sair->click();
                 });
    return pdf;
  }

  test::TempDir m_dir;
  int m_gridRowAfterPrinting = -1;
};

// "&Imprime" prints the report: the header carries the company in upper
// case (letters a-z only) and the server's date twice; a description past
// the grid's 250 characters is printed whole, wrapped at words.
TEST_P(InconsistencyReport, PrintsTheCompanyThePeriodAndWholeDescriptions) {
  std::string description;
  for (int i = 1; description.size() < 420; ++i)
    description += "Parcela " + std::to_string(i) + " do título sem histórico contábil padrão. ";
  addPending(1, "2024-03-05 00:00:00", "NF SAIDA", "000123456", description);
  addPending(2, "2024-03-06 00:00:00", "ROMANEIO", "001234", "Centro de custo inativo.");
  const std::string pdf = printedInconsistencies();
  EXPECT_EQ(m_gridRowAfterPrinting, 1);
  ASSERT_EQ(test::pdfPageCount(pdf), 1);
  const QSizeF paper = test::pdfPageSizeMm(pdf);
  EXPECT_NEAR(paper.width(), 210.079, 0.2);
  EXPECT_NEAR(paper.height(), 296.863, 0.2);

  const QString page = QString::fromStdString(test::pdfPageText(pdf, 1));
  const QString today = formatShortDate(DataHoraServidor());
  const QString text = collapsed(page);
  EXPECT_NE(text.indexOf(QString::fromUtf8("Relação Inconsistências Contabilização")), -1);
  EXPECT_NE(text.indexOf(QString::fromUtf8("Empresa: FRIGORíFICO BOA ESPERANçA LTDA")), -1)
      << page.toStdString();
  EXPECT_NE(text.indexOf(QString::fromUtf8("Período: ") + today + " a " + today), -1)
      << page.toStdString();
  EXPECT_NE(text.indexOf(collapsed(QString::fromStdString(description))), -1) << page.toStdString();
  EXPECT_NE(text.indexOf("7 06/03/2024 200 ROMANEIO 001234 Centro de custo inativo."), -1)
      << page.toStdString();
  EXPECT_NE(text.indexOf(QString::fromUtf8("Velor - Sistemas Corporativos - RB Emissão: ") + today +
                         " Pag.: 1"),
            -1)
      << page.toStdString();
  // Wrapped: the description's first and last words are on different lines.
  const QStringList lines = page.split('\n');
  int first = -1, last = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].contains("Parcela 1 do")) first = i;
    if (lines[i].contains(QString::fromUtf8("sem histórico contábil padrão.")) && first >= 0)
      last = i;
  }
  EXPECT_GT(last, first + 3) << page.toStdString();
  if (const char* shots = std::getenv("ETQ_SCREENSHOT_DIR")) {
    const std::string picture =
        std::string(shots) + "/inconsistency-report-" + engineName(GetParam());
    EXPECT_EQ(std::system(("pdftoppm -png -r 80 '" + pdf + "' '" + picture + "'").c_str()), 0);
  }
}

// The rules, the texts and the wrapped descriptions of every page lie
// within the margins: 6.35 mm at the top, left and right, 19.05 mm at the
// bottom.
TEST_P(InconsistencyReport, EverythingPrintedLiesInsideTheMargins) {
  std::string description;
  for (int i = 1; description.size() < 600; ++i)
    description += "Lançamento " + std::to_string(i) + " sem conta contábil de contrapartida. ";
  for (int id = 1; id <= 45; ++id)
    addPending(id, "2024-02-" + std::to_string(10 + id % 15) + " 00:00:00", "NF SAIDA",
               "000" + std::to_string(100000 + id),
               id % 3 ? "Centro de custo inativo." : description);
  const std::string pdf = printedInconsistencies();
  const int pages = test::pdfPageCount(pdf);
  ASSERT_GE(pages, 2);
  const QSizeF paper = test::pdfPageSizeMm(pdf);
  const double side = 6.35, top = 6.35, bottom = 19.05;
  const double pixel = 25.4 / 150;  // the read-back's resolution
  for (int page = 1; page <= pages; ++page) {
    const QRectF ink = test::pdfInkBoundsMm(pdf, page);
    ASSERT_FALSE(ink.isEmpty()) << "page " << page;
    EXPECT_GE(ink.left(), side - pixel) << "page " << page;
    EXPECT_LE(ink.right(), paper.width() - side + pixel) << "page " << page;
    EXPECT_GE(ink.top(), top - pixel) << "page " << page;
    EXPECT_LE(ink.bottom(), paper.height() - bottom + pixel) << "page " << page;
    // The rules span the width: the right margin is reached, not crossed.
    EXPECT_GT(ink.right(), paper.width() - side - 2) << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistencyReport, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

// The demo fails with an accounting error for company 99 (etiquetas-host
// --company 99): the printed header names that company, not nothing.
class InconsistencyReportOverTheDemo : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override { test::configureSharedDemo(m_db, GetParam()); }
  Database m_db{"Data_Base"};
};

TEST_P(InconsistencyReportOverTheDemo, TheHeaderNamesTheCompanyThatFailed) {
  for (const auto& [company, name] : {std::pair{98, "DEMONSTRAÇÃO FALHA TRADUZIDA LTDA"},
                                      std::pair{99, "DEMONSTRAÇÃO FALHA CONTÁBIL LTDA"}}) {
    Query q(m_db);
    q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setFloat(company);
    q.execSql();
    auto form = createForm<TF_ProcessarContabilizacaoInconsistencia>();
    test::TempDir dir;
    const std::string pdf = dir / "inconsistencias.pdf";
    PrintToFile answer(pdf);
    form->B_ImprimeClick();
    const QString text = collapsed(QString::fromStdString(test::pdfPageText(pdf, 1)));
    EXPECT_NE(text.indexOf(QString::fromUtf8("Empresa: ") + QString::fromUtf8(name) +
                           QString::fromUtf8(" Período:")),
              -1)
        << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistencyReportOverTheDemo,
                         testing::ValuesIn(test::testEngines()), test::engineParamName);

}  // namespace
}  // namespace etq
