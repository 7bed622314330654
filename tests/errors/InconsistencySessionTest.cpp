/*
 * Tests run an inconsistency session by making a handler fail with an accounting error and
 * answering each modal window through modalsDuring, which returns the object names of the windows
 * shown. A statement observer on the fixture's database records the text of every statement run
 * and can make chosen ones throw DatabaseError. This lets the tests count how often the recording
 * and clearing statements ran, and force failures at the recording, at the window's select or at
 * the clearing. Each test then checks the error dialog's technical text and the recorded and
 * pending counts the fixture reports. Every test runs once for each engine in testEngines.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

#include "ErrorsFixture.h"
#include "base/Errors.h"
#include "errors/Erro.h"
#include "errors/GridFooter.h"
#include "errors/InconsistencySession.h"
#include "errors/ProcessarContabilizacaoInconsistencia.h"
#include "forms/DataGrid.h"

namespace etq {
namespace {

using test::modalsDuring;

// Passed to failInHandler to start a session. The nested-window test uses a different text that
// begins with the same "ORA-20099: CTB_ONLINE".
const char* kAccountingError = "ORA-20099: CTB_ONLINE - lançamentos inconsistentes";

class InconsistencySession : public test::ErrorsFixture {
 protected:
  // Statements the database runs; `failWith` makes those it names fail.
  void watchStatements(std::function<std::string(const std::string& sql)> failWith = {}) {
    // The statement is stored before the failure check, so a statement made to fail still counts
    // in timesRun. An empty failWith only records, and an empty string returned from it lets the
    // statement run.
    m_db.setStatementObserver([this, failWith](const std::string& sql) {
      m_statements.push_back(sql);
      if (!failWith) return;
      const std::string failure = failWith(sql);
      if (!failure.empty()) throw DatabaseError(failure);
    });
  }
  // Matches the whole text exactly, so a statement that differs only in whitespace or letter case
  // counts as zero.
  int timesRun(const char* statement) const {
    return static_cast<int>(std::count(m_statements.begin(), m_statements.end(), statement));
  }

  // Three inconsistencies, recorded out of order.
  void addThree() {
    // Added in the order ROMANEIO 06/03, NF SAIDA 05/03, NF ENTRADA 06/03. The window must sort
    // them by date and then kind, so NF ENTRADA comes before ROMANEIO on the same day.
    addPending(1, "2024-03-06 00:00:00", "ROMANEIO", "001234", "Histórico padrão ausente.");
    addPending(2, "2024-03-05 00:00:00", "NF SAIDA", "000123456", longDescription());
    addPending(3, "2024-03-06 00:00:00", "NF ENTRADA", "000000077", "Centro de custo inativo.");
  }
  // Appends sentences until the text reaches at least 400 characters, so it always exceeds the 250
  // the grid shows. It is deterministic, so a second call gives the same text to compare against.
  static std::string longDescription() {
    std::string text;
    for (int i = 1; text.size() < 400; ++i)
      text += "Lançamento " + std::to_string(i) + " sem conta contábil de contrapartida. ";
    return text;
  }

  // The error dialog's technical text for the one dialog `action` shows.
  QString dialogTechnicalText(const std::function<void()>& action) {
    // The technical text is read while the dialog is open, and SpeedButton1 then closes it. Any
    // window other than exactly one F_Erro fails the check below.
    QString technical;
    const auto names = modalsDuring(action, [&](QWidget*) {
      technical = m_dialog->sMensagemTecnica;
      m_dialog->SpeedButton1->click();
    });
    EXPECT_EQ(names, std::vector<QString>{"F_Erro"});
    return technical;
  }

  std::vector<std::string> m_statements;
};

// Looks the column up by field name, so the test does not depend on the grid's column order.
QString cell(DataGrid* grid, int row, const QString& field) {
  QAbstractItemModel* model = grid->model();
  return model->data(model->index(row, grid->columnOfField(field))).toString();
}

TEST_P(InconsistencySession, ListsTheRecordedOnesByDateAndKindAndClearsThemOnClose) {
  addThree();
  // Seeded so the final check can show that the dialog never rewrote it.
  m_dialog->sMensagemTecnica = "earlier";
  std::vector<QString> rows;
  QString footer, shortened;
  int64_t recordedWhileShown = 0;
  const auto names =
      modalsDuring([] { failInHandler(kAccountingError); },
                   [&](QWidget* w) {
                     auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
                     if (!form) {
                       ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
                       w->close();
                       return;
                     }
                     DataGrid* grid = form->cxGrid1DBTableView1;
                     for (int r = 0; r < grid->model()->rowCount(); ++r)
                       rows.push_back(cell(grid, r, "DATA") + " " + cell(grid, r, "ESPECIE") + " " +
                                      cell(grid, r, "DOCUMENTO"));
                     shortened = cell(grid, 0, "DESCRICAO");
                     footer = form->cxGrid1Footer->summary(0);
                     // Read while the window is open: all three rows are still recorded here and
                     // are gone only after closing.
                     recordedWhileShown = recordedCount();
                     test::keepScreenshot(
                         form, "inconsistencies-" + QString::fromStdString(engineName(GetParam())));
                     form->B_Sair->click();
                   });
  EXPECT_EQ(names, std::vector<QString>{"F_ProcessarContabilizacaoInconsistencia"});
  EXPECT_EQ(rows, (std::vector<QString>{"05/03/2024 NF SAIDA 000123456",
                                        "06/03/2024 NF ENTRADA 000000077",
                                        "06/03/2024 ROMANEIO 001234"}));
  EXPECT_EQ(footer, "Total:3");
  // The grid's description is the first 250 characters, the window's substr(descricao_erro, 1,
  // 250).
  EXPECT_EQ(shortened, QString::fromStdString(longDescription()).left(250));
  EXPECT_EQ(recordedWhileShown, 3);
  EXPECT_EQ(recordedCount(), 0);
  EXPECT_EQ(pendingCount(), 0);
  EXPECT_EQ(m_dialog->sMensagemTecnica, "earlier");  // the dialog had nothing to do
  // The global form pointer is reset once the window closes.
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_P(InconsistencySession, WithNoneRecordedNoWindowShowsAndTheClearingStillRuns) {
  watchStatements();
  // With nothing pending no window appears, yet the recording and the clearing each still run
  // once.
  const auto names =
      modalsDuring([] { failInHandler(kAccountingError); }, [](QWidget* w) { w->close(); });
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(timesRun(kGravaInconsistencia), 1);
  EXPECT_EQ(timesRun(kZeraInconsistencia), 1);
}

// A failed recording ends the session: no window, no clearing. The user is
// told by the error dialog.
TEST_P(InconsistencySession, WhenRecordingFailsNothingElseRunsAndTheDialogTells) {
  addThree();
  // Only the recording statement fails.
  watchStatements([](const std::string& sql) {
    return sql == kGravaInconsistencia ? "ORA-06508: could not find program unit" : "";
  });
  const QString technical = dialogTechnicalText([] { failInHandler(kAccountingError); });
  EXPECT_NE(technical.indexOf("ORA-06508"), -1) << technical.toStdString();
  // Clearing never ran, so all three rows stay pending.
  EXPECT_EQ(timesRun(kZeraInconsistencia), 0);
  EXPECT_EQ(pendingCount(), 3);
}

TEST_P(InconsistencySession, AWindowThatFailsStillClearsAndIsThenShownAsAFailure) {
  addThree();
  watchStatements([](const std::string& sql) {
    // rfind(…, 0) == 0 is a prefix test, so only the window's select, which begins "select i.*",
    // fails.
    return sql.rfind("select i.*", 0) == 0 ? "ORA-00904: invalid identifier" : "";
  });
  const QString technical = dialogTechnicalText([] { failInHandler(kAccountingError); });
  EXPECT_NE(technical.indexOf("ORA-00904"), -1) << technical.toStdString();
  // Even though the window failed, clearing ran once and emptied both the recorded and the pending
  // rows.
  EXPECT_EQ(timesRun(kZeraInconsistencia), 1);
  EXPECT_EQ(recordedCount(), 0);
  EXPECT_EQ(pendingCount(), 0);
}

TEST_P(InconsistencySession, WhenTheClearingFailsTooBothFailuresAreTold) {
  addThree();
  watchStatements([](const std::string& sql) -> std::string {
    if (sql.rfind("select i.*", 0) == 0) return "ORA-00904: invalid identifier";
    if (sql == kZeraInconsistencia) return "ORA-03113: end-of-file on communication channel";
    return "";
  });
  const QString technical = dialogTechnicalText([] { failInHandler(kAccountingError); });
  EXPECT_NE(technical.indexOf("ORA-00904"), -1) << technical.toStdString();
  EXPECT_NE(technical.indexOf("ORA-03113"), -1) << technical.toStdString();
  // With the clearing failed too, the three recorded rows remain.
  EXPECT_EQ(recordedCount(), 3);
}

// An accounting error from inside the session's own window starts no second
// session (which would find the same inconsistencies and loop): the dialog
// shows it.
TEST_P(InconsistencySession, AnAccountingErrorInsideTheWindowGetsTheDialog) {
  addThree();
  watchStatements();
  std::vector<QString> inner;
  const auto outer =
      modalsDuring([] { failInHandler(kAccountingError); },
                   [&](QWidget* w) {
                     // A nested modalsDuring inside the open window: the second accounting error
                     // must open only F_Erro, which is closed at once.
                     inner = modalsDuring([] { failInHandler("ORA-20099: CTB_ONLINE again"); },
                                          [&](QWidget*) { m_dialog->SpeedButton1->click(); });
                     qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w)->B_Sair->click();
                   });
  EXPECT_EQ(outer, std::vector<QString>{"F_ProcessarContabilizacaoInconsistencia"});
  EXPECT_EQ(inner, std::vector<QString>{"F_Erro"});
  // The recording ran a single time, so no second session started.
  EXPECT_EQ(timesRun(kGravaInconsistencia), 1);
  EXPECT_EQ(recordedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistencySession, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
