/*
 * Drives the export window the way a user does, on each test engine: it opens on the session's
 * company, period checks stop commands with their messages, manifests and invoices are looked up,
 * searched and listed, and listed boxes are written to a file. Tests reach the window through the
 * fixture's w(), and message boxes through answering, which returns the texts shown during the
 * action and, when captions are given, answers the boxes with them in order.
 * ExportWindowGeneration adds list(), which lists a manifest with the period off before a
 * generation. Every suite is instantiated once per engine from test::testEngines().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "DemoFixture.h"
#include "Engines.h"
#include "ExportTestUtil.h"
#include "ExportWindowFixture.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "app/ModuleApplication.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "export/Exporter.h"
#include "export_window/DateEdit.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "search/PesquisaGlobal5.h"
#include "text/FormatSettings.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

using ExportWindow = test::ExportWindowFixture;

TEST_P(ExportWindow, OpensOnTheSessionsCompanyWithTheDefaults) {
  EXPECT_EQ(w().windowTitle(), QString::fromUtf8("Exportar Etiquetas  Expedidas"));
  EXPECT_EQ(w().cmbEmpresa->currentText(), "( 01) FRIGORIFICO BOM BOI LTDA");
  EXPECT_EQ(w().cmbEmpresa->itemText(0), "( 00) < Todas >");
  // Index 0 is "< Todas >", followed by three companies.
  EXPECT_EQ(w().cmbEmpresa->count(), 4);  // company 15 is not the user's
  EXPECT_TRUE(w().ckbPeriodo->isChecked());
  EXPECT_TRUE(w().rdgTipoRomaneio->isChecked());
  EXPECT_TRUE(w().edtRomaneio->isVisible());
  EXPECT_FALSE(w().edtNota->isVisible());
  EXPECT_EQ(w().lblRomaneioNota->text(), "<Todos>");
  EXPECT_TRUE(w().RB_LeiauteTessaron->isChecked());
  EXPECT_EQ(w().Gauge1->value(), 0);
}

TEST_P(ExportWindow, PeriodChecksStopTheCommandWithTheirMessages) {
  struct Case {
    const char* start;
    const char* end;
    const char* message;
  };
  // The cases follow the order of the checks: start missing, end missing, end before start.
  const Case cases[] = {
      {"", "", "ATENÇÃO! É necessário informar a Data Inicial. Por favor verifique."},
      {"01/02/2024", "", "ATENÇÃO! É necessário informar a Data Final. Por favor verifique."},
      {"02/02/2024", "01/02/2024",
       "ATENÇÃO! A Data Final deve ser maior que a Data Inicial. Por favor verifique."},
  };
  typeNumber(w().edtRomaneio, "1234");
  for (const auto& c : cases) {
    // setText skips the fields' own leave check, so each case reaches the period check of
    // "&Localizar".
    w().edtDataInicial->setText(c.start);
    w().edtDataFinal->setText(c.end);
    const auto texts = answering([&] { click(w().SpeedButton1); });
    ASSERT_EQ(texts.size(), 1u) << c.message;
    EXPECT_EQ(texts[0], QString::fromUtf8(c.message));
    EXPECT_EQ(rows(), 0);  // the list did not run: the period stops it
  }
  // Equal dates pass, and the period does not limit the boxes.
  w().edtDataInicial->setText("01/01/2020");
  w().edtDataFinal->setText("01/01/2020");
  EXPECT_TRUE(answering([&] { click(w().SpeedButton1); }).empty());
  EXPECT_EQ(rows(), 13);
  // Unchecking the period empties both dates.
  QTest::mouseClick(w().ckbPeriodo, Qt::LeftButton);
  EXPECT_TRUE(w().edtDataInicial->isEmptyDate());
  EXPECT_TRUE(w().edtDataFinal->isEmptyDate());
}

TEST_P(ExportWindow, AManifestWhoseOrderHasTwoInvoicesListsEachBoxTwice) {
  periodOff();
  typeNumber(w().edtRomaneio, "1234");
  // Leaving the field looks up the manifest and fills the label with its billing date and plate.
  QTest::keyClick(w().edtRomaneio, Qt::Key_Tab);
  EXPECT_EQ(w().lblRomaneioNota->text(), "Faturamento: 13/02/2024 Placa: ABC1D23");
  answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(rows(), 13);
  // The second order's two boxes come once for invoice 1001, once for 1002.
  const auto* model = w().grdEtiquetas->model();
  // Rows 9 and 11 hold the same box, once under each invoice of its order.
  EXPECT_EQ(model->index(9, 0).data().toString(), model->index(11, 0).data().toString());
  // Weights: a lot without weight is empty in the manifest branch.
  EXPECT_EQ(model->index(6, 5).data().toString(), "");
  EXPECT_EQ(model->index(0, 5).data().toString(), "53,500");
  // Weights use a comma for decimals, a dot for thousands and three decimals: 1235.567 shows as
  // "1.235,567".
  EXPECT_EQ(model->index(2, 4).data().toString(), "1.235,567");
}

TEST_P(ExportWindow, InvoiceBranchShowsZeroForAMissingWeight) {
  periodOff();
  w().rdgTipoNotas->setChecked(true);
  EXPECT_EQ(w().lblRomaneioNota->text(), "<Todas>");
  typeNumber(w().edtNota, "123456");
  QTest::keyClick(w().edtNota, Qt::Key_Tab);
  EXPECT_EQ(w().lblRomaneioNota->text(), "PAULISTA");
  // Leaving the invoice field on a single match stores that invoice's sequence for the listing.
  EXPECT_FALSE(w().SequencialNotaSaida.isNull());
  answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(rows(), 9);
  EXPECT_EQ(w().grdEtiquetas->model()->index(6, 5).data().toString(), "0,000");
}

TEST_P(ExportWindow, AllCompaniesFindNothingInSearchesButListBoxesOfEveryCompany) {
  periodOff();
  // Index 0 is "< Todas >".
  w().selectCompany(0);
  typeNumber(w().edtRomaneio, "2001");  // company 2's manifest
  const auto texts = answering([&] { QTest::keyClick(w().edtRomaneio, Qt::Key_Tab); });
  ASSERT_EQ(texts.size(), 1u);
  // The lookup refuses a manifest of another company even with all companies chosen, and gives the
  // focus back to the field.
  EXPECT_EQ(texts[0], QString::fromUtf8("Romaneio inválido ou não cadastrado."));
  EXPECT_EQ(w().focusWidget(), w().edtRomaneio);  // back in the field
  answering([&] { click(w().SpeedButton1); });
  // The listing is not bound to one company, so company 2's two boxes show.
  EXPECT_EQ(rows(), 2);

  int listed = -1;
  test::whenModalAppears([&](QWidget* dialog) {
    listed = m_search.DBGrid1->model()->rowCount();
    static_cast<QDialog*>(dialog)->reject();
  });
  click(w().btnRomaneio);
  // With all companies chosen, the manifest search lists nothing.
  EXPECT_EQ(listed, 0);
}

TEST_P(ExportWindow, TheManifestSearchListsTheCompanysInvoicedManifests) {
  periodOff();
  std::vector<int64_t> listed;
  QString column, op;
  test::whenModalAppears([&](QWidget* dialog) {
    const int rows = m_search.DBGrid1->model()->rowCount();
    const int col = m_search.DBGrid1->columnOfField("Romaneio");
    for (int r = 0; r < rows; ++r)
      listed.push_back(
          m_search.DBGrid1->model()->index(r, col).data().toString().remove('.').toLongLong());
    column = m_search.ComboBox1->currentText();
    op = m_search.ComboBox2->currentText();
    if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR"))
      dialog->grab().save(QString(dir) + "/manifest-search.png");
    // Typing the number finds the one manifest and returns it at once.
    m_search.Word_Search->setFocus();
    m_search.Word_Search->setText("1236");
    // Return selects the one matching row and closes the dialog, so the click below returns with
    // the manifest chosen.
    QTest::keyClick(m_search.Word_Search, Qt::Key_Return);
  });
  click(w().btnRomaneio);
  // Newest number first; 1235 is carried by no invoice, 2001 is another company's.
  EXPECT_EQ(listed, (std::vector<int64_t>{1234567, 5000, 1237, 1236, 1234}));
  EXPECT_EQ(column, "Romaneio");
  EXPECT_EQ(op, "=");
  // The chosen manifest lands in the field, and its label fills as after a typed lookup.
  EXPECT_EQ(w().edtRomaneio->Value(), 1236);
  EXPECT_EQ(w().lblRomaneioNota->text(), "Faturamento: 15/02/2024 Placa: GHI3J45");
}

TEST_P(ExportWindow, AManifestNoInvoiceCarriesIsRefusedButStillListed) {
  periodOff();
  typeNumber(w().edtRomaneio, "1235");
  const auto texts = answering([&] { QTest::keyClick(w().edtRomaneio, Qt::Key_Tab); });
  // The one message is the refusal; the label stays empty while the typed number is kept.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(w().lblRomaneioNota->text(), "");
  EXPECT_EQ(w().edtRomaneio->Value(), 1235);
  answering([&] { click(w().SpeedButton1); });
  // Listing does not need an invoice, so the manifest's two boxes show.
  EXPECT_EQ(rows(), 2);
}

TEST_P(ExportWindow, AnInvoiceNumberOfTwoSeriesOpensTheSearchOverAllInvoices) {
  periodOff();
  w().rdgTipoNotas->setChecked(true);
  typeNumber(w().edtNota, "2001");
  int listed = -1;
  test::whenModalAppears([&](QWidget* dialog) {
    listed = m_search.DBGrid1->model()->rowCount();
    static_cast<QDialog*>(dialog)->reject();
  });
  // Two invoices share number 2001, so leaving the field opens the search instead of picking one.
  QTest::keyClick(w().edtNota, Qt::Key_Tab);
  // Every invoice of the company but the cancelled one, not only the two.
  Query count(m_db);
  // The expected number of rows: the company's invoices whose SITUACAO is not 'C'.
  count.setSql(
      "SELECT COUNT(*) FROM VELOR_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO <> 'C'");
  count.open();
  EXPECT_EQ(listed, count.field(0).asInteger());
  // The dialog was rejected, so no invoice sequence is stored.
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
}

TEST_P(ExportWindow, LocalizarNeedsANumber) {
  periodOff();
  // Nothing typed with the manifest kind on: the window asks for a manifest.
  auto texts = answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8("Informe um Romaneio."));
  w().rdgTipoNotas->setChecked(true);
  texts = answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8("Informe uma Nota."));
  // The number goes into the manifest field while the invoice kind is on; switching back makes
  // "&Localizar" search it, and 99999 has no shipped boxes.
  typeNumber(w().edtRomaneio, "99999");
  w().rdgTipoRomaneio->setChecked(true);
  texts = answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8("ATENÇÃO! Não foi encontrado caixas expedidas para este "
                                        "Romaneio/Nota. Por favor verifique."));
}

class ExportWindowGeneration : public ExportWindow {
 protected:
  void list(const QString& manifest) {
    periodOff();
    typeNumber(w().edtRomaneio, manifest);
    answering([&] { click(w().SpeedButton1); });
  }
};

TEST_P(ExportWindowGeneration, WritesTheBatchExportersBytes) {
  list("1234");
  w().RB_Leiaute203->setChecked(true);
  m_savePath = QString::fromStdString(m_dir / "window.txt");
  // "&Yes" confirms, the file goes to m_savePath, and "OK" closes the success message.
  const auto texts = answering([&] { click(w().SpeedButton2); }, {"&Yes", "OK"});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], QString::fromUtf8("Deseja gerar o Arquivo de Etiquetas?"));
  EXPECT_TRUE(texts[1].startsWith(QString::fromUtf8("Arquivo Gerado com Sucesso!\n")))
      << texts[1].toStdString();
  // The suggested name carries company 1 and manifest 1234 padded to six digits.
  EXPECT_EQ(m_suggested.second, "ROS-1-001234.TXT");
  EXPECT_EQ(rows(), 0);  // the list is closed after a generation
  EXPECT_EQ(w().Gauge1->value(), 0);

  ExportJob job;
  job.selection.company = 1;
  job.selection.romaneio = 1234;
  job.layout = LayoutId::Posicoes203;
  job.path = m_dir / "batch.txt";
  // The batch exporter writes the same selection and layout to another file, and the two files
  // must hold the same bytes.
  runExport(m_db, job);
  EXPECT_EQ(test::readAll(m_dir / "window.txt"), test::readAll(m_dir / "batch.txt"));

  // A second generation without a new search has nothing to write.
  const auto again = answering([&] { click(w().SpeedButton2); });
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], QString::fromUtf8("Não existem dados para geração do Arquivo. Por favor "
                                        "verique se os parâmetros informados estão corretos!"));
}

TEST_P(ExportWindowGeneration, CancellingWritesNothingAndKeepsTheList) {
  list("1234");
  m_savePath = QString::fromStdString(m_dir / "never.txt");
  // "&No" at the confirmation ends the command after its one message.
  auto texts = answering([&] { click(w().SpeedButton2); }, {"&No"});
  EXPECT_EQ(texts.size(), 1u);
  // With m_savePath empty the save dialog returns no file, and the window reports the cancel as
  // its second message.
  m_savePath.clear();  // the save dialog is cancelled
  texts = answering([&] { click(w().SpeedButton2); }, {"&Yes", "OK"});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], QString::fromUtf8("Operação Cancelada!"));
  EXPECT_FALSE(fs::exists(m_dir / "never.txt"));
  // Nothing was written and the list stays for another try.
  EXPECT_EQ(rows(), 13);
}

// A file that cannot be written is the user's to mend: a warning in
// Portuguese names it and the cause, rather than the error dialog.
TEST_P(ExportWindowGeneration, AFailedWriteIsReportedAndKeepsTheList) {
  list("1234");
  m_savePath = "/nonexistent-folder/x.txt";
  const auto texts = answering([&] { click(w().SpeedButton2); }, {"&Yes"});
  // The confirmation and the warning are the only messages.
  ASSERT_EQ(texts.size(), 2u);  // no success message
  EXPECT_TRUE(texts[1].contains("/nonexistent-folder/x.txt")) << texts[1].toStdString();
  EXPECT_TRUE(texts[1].contains(QString::fromUtf8("Motivo: Arquivo ou diretório inexistente")))
      << texts[1].toStdString();
  // The failure never reaches the exception handler; the window reports it itself.
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(rows(), 13);
  // The progress bar is back at 0 after the failed write.
  EXPECT_EQ(w().Gauge1->value(), 0);
}

TEST_P(ExportWindowGeneration, LooksRightWithAListedManifest) {
  list("1234");
  // Leaving the field fills the manifest label, so the picture shows it.
  QTest::keyClick(w().edtRomaneio, Qt::Key_Tab);
  const QImage shot = screenshot("export-window");
  // The window keeps its fixed size of 778 by 572.
  EXPECT_EQ(shot.size(), QSize(778, 572));
  // Nothing clipped: every control lies inside the window.
  for (QWidget* c : w().findChildren<QWidget*>()) {
    // Only visible, named controls are checked.
    if (!c->isVisible() || c->objectName().isEmpty()) continue;
    const QRect r(c->mapTo(&w(), QPoint(0, 0)), c->size());
    EXPECT_TRUE(w().rect().contains(r)) << c->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindow, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowGeneration, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
