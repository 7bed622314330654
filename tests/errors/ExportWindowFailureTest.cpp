#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "DemoFixture.h"
#include "Engines.h"
#include "ErrorsFixture.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "app/ModuleApplication.h"
#include "engine/Database.h"
#include "engine/Query.h"
#include "errors/Erro.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

// The export window over the demo database with the error dialog as the
// application object's exception handler, as after DBSync.
class ExportWindowFailure : public testing::TestWithParam<test::TestEngine> {
 protected:
  void SetUp() override {
    test::configureSharedDemo(m_db, GetParam());
    Query company(m_db);
    company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(1); END;");
    company.execSql();
    F_Erro = &m_dialog;
    installErrorDialog();
    m_window = createForm<TF_ExpotarEtiquetasSisAtak>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  }
  void TearDown() override {
    m_window.reset();
    ModuleApplication::instance().setExceptionHandler(nullptr);
    F_Erro = nullptr;
  }

  Database m_db{"Data_Base"};
  TF_Erro m_dialog;
  std::unique_ptr<TF_ExpotarEtiquetasSisAtak> m_window;
};

// "&Gerar Arquivo" into a folder that does not exist: the user's to mend,
// so a warning in the user's language names the file and the cause; the
// error dialog, with the server's words for the server's failures, stays
// closed, and no success message follows.
TEST_P(ExportWindowFailure, AFileThatCannotBeWrittenIsToldInPortuguese) {
  m_window->ckbPeriodo->setChecked(false);
  m_window->ckbPeriodoClick();
  m_window->edtRomaneio->setFocus();
  m_window->edtRomaneio->selectAll();
  QTest::keyClicks(m_window->edtRomaneio, "1234");
  test::answerModals([&] { QTest::mouseClick(m_window->SpeedButton1, Qt::LeftButton); });
  ASSERT_GT(m_window->grdEtiquetas->model()->rowCount(), 0);
  m_window->setSaveDialog([](const QString&, const QString&) {
    return QStringLiteral("/nonexistent-folder/ROS-1-001234.TXT");
  });

  std::vector<QString> boxes;
  const auto names =
      test::modalsDuring([&] { QTest::mouseClick(m_window->SpeedButton2, Qt::LeftButton); },
                         [&](QWidget* w) {
                           if (auto* box = qobject_cast<QMessageBox*>(w)) {
                             boxes.push_back(box->text());
                             test::press(box, "&Yes");
                             return;
                           }
                           m_dialog.SpeedButton1->click();
                         });
  EXPECT_EQ(names, (std::vector<QString>{"MessageBox", "MessageBox"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], QString::fromUtf8("Deseja gerar o Arquivo de Etiquetas?"));
  EXPECT_EQ(boxes[1], QString::fromUtf8("Não foi possível criar o arquivo:\n"
                                        "/nonexistent-folder/ROS-1-001234.TXT\n\n"
                                        "Motivo: Arquivo ou diretório inexistente."))
      << boxes[1].toStdString();
  EXPECT_GT(m_window->grdEtiquetas->model()->rowCount(), 0);  // the list stays
}

// The demo's company 98 fails the permission check of the company list as
// the window opens: the dialog shows the server's words, and the technical
// text copied from it holds the whole statement, not only its first line
// ("SELECT /*PRG# 0000*/").
TEST_P(ExportWindowFailure, TheCompanyListFailureCopiesTheWholeStatement) {
  Query company(m_db);
  company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(98); END;");
  company.execSql();
  QString shown, copied;
  std::unique_ptr<TF_ExpotarEtiquetasSisAtak> window;
  const auto names = test::modalsDuring(
      [&] {
        window = createForm<TF_ExpotarEtiquetasSisAtak>();
        window->show();
      },
      [&](QWidget*) {
        shown = m_dialog.Memo1->toPlainText();
        m_dialog.Copiarinformaestcnicas1->trigger();
        copied = QGuiApplication::clipboard()->text();
        m_dialog.SpeedButton1->click();
      });
  EXPECT_EQ(names, std::vector<QString>{"F_Erro"});
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Falha de demonstração:"))) << shown.toStdString();
  EXPECT_NE(copied.indexOf("ORA-20098"), -1) << copied.toStdString();
  EXPECT_NE(copied.indexOf("Statement: SELECT /*PRG# 0000*/\r\n*\r\nFROM (SELECT CODIGO_EMPRESA"),
            -1)
      << copied.toStdString();
  EXPECT_NE(copied.indexOf("ORDER BY RAZAO_SOCIAL\r\n"), -1) << copied.toStdString();
}

// A box number holding CR LF would split its record in two: "&Gerar
// Arquivo" refuses the document through the error dialog, naming the box
// and the field in Portuguese, and writes no file.
TEST(ExportWindowControlCharacter, TheDocumentIsRefusedNamingTheBoxAndTheField) {
  const auto folder = test::DemoFixture::privateCopy();
  test::TempDir out;
  Database db("Data_Base");
  db.setParams(test::embeddedParams(folder->str()));
  Query boxNumber(db);
  boxNumber.setSql(
      "UPDATE VELOR_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = :V WHERE NUMERO_CAIXA = '3100000001'");
  boxNumber.paramByName("V").setText("31\r\n00000001");
  boxNumber.execSql();
  Query company(db);
  company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(1); END;");
  company.execSql();
  TF_Erro dialog;
  F_Erro = &dialog;
  installErrorDialog();
  const auto restore = qScopeGuard([] {
    ModuleApplication::instance().setExceptionHandler(nullptr);
    F_Erro = nullptr;
  });
  auto window = createForm<TF_ExpotarEtiquetasSisAtak>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->ckbPeriodo->setChecked(false);
  window->ckbPeriodoClick();
  window->edtRomaneio->setFocus();
  window->edtRomaneio->selectAll();
  QTest::keyClicks(window->edtRomaneio, "1234");
  test::answerModals([&] { QTest::mouseClick(window->SpeedButton1, Qt::LeftButton); });
  ASSERT_GT(window->grdEtiquetas->model()->rowCount(), 0);
  const QString path = QString::fromStdString(out / "ROS-1-001234.TXT");
  window->setSaveDialog([&](const QString&, const QString&) { return path; });

  QString shown;
  const auto names =
      test::modalsDuring([&] { QTest::mouseClick(window->SpeedButton2, Qt::LeftButton); },
                         [&](QWidget* w) {
                           if (auto* box = qobject_cast<QMessageBox*>(w)) {
                             test::press(box, "&Yes");
                             return;
                           }
                           shown = dialog.Memo1->toPlainText();
                           dialog.SpeedButton1->click();
                         });
  EXPECT_EQ(names, (std::vector<QString>{"MessageBox", "F_Erro"}));
  // After the dialog's own words for a failure it has no translation of.
  EXPECT_TRUE(shown.endsWith(
      QString::fromUtf8("Caixa \"31<CR><LF>00000001\", registro 1: o campo NUMERO_ETIQUETA "
                        "contém o caractere de controle CR (U+000D), que não pode ir para o "
                        "arquivo. Corrija o cadastro e gere o arquivo de novo; nenhum arquivo foi "
                        "gravado.")))
      << shown.toStdString();
  EXPECT_TRUE(test::fileNames(out.path()).empty());
  window.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowFailure, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
