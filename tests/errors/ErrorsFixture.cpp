/*
 * Implements the error-dialog fixture: SetUp configures a fresh database, creates the dialog and
 * sets it as the global F_Erro before installing the handler, then adds company 7 and makes it the
 * session's company. TearDown removes the handler before the dialog is destroyed. Helpers run
 * statements, count rows, add translations and pending inconsistencies, and throw failures through
 * the guarded event path.
 */
#include "ErrorsFixture.h"

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <stdexcept>

#include "ModalDriver.h"
#include "app/ModuleApplication.h"
#include "base/DateTime.h"
#include "engine/Query.h"
#include "errors/Erro.h"

namespace etq::test {

void ErrorsFixture::SetUp() {
  m_fresh.configure(m_db);
  m_dialog = std::make_unique<TF_Erro>();
  F_Erro = m_dialog.get();
  installErrorDialog();
  run("INSERT INTO VELOR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
      "VALUES (7, 'Frigorífico Boa Esperança Ltda')");
  run("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(7); END;");
}

void ErrorsFixture::TearDown() {
  // The handler is removed before the dialog it shows is destroyed.
  ModuleApplication::instance().setExceptionHandler(nullptr);
  F_Erro = nullptr;
  m_dialog.reset();
}

void ErrorsFixture::run(const std::string& sql) {
  Query q(m_db);
  q.setSql(sql);
  q.execSql();
}

int64_t ErrorsFixture::count(const std::string& sql) {
  Query q(m_db);
  q.setSql(sql);
  q.open();
  return q.field(0).asInteger();
}

void ErrorsFixture::translate(const std::string& fragment, const std::string& message) {
  Query q(m_db);
  // ID is the current row count plus one, so translations added one per call get 1, 2, 3.
  q.setSql(
      "INSERT INTO VELOR.ERRO_TRADUCAO (ID, TRECHO, MENSAGEM) VALUES "
      "((SELECT COUNT(*) + 1 FROM VELOR.ERRO_TRADUCAO), :T, :M)");
  q.paramByName("T").setText(fragment);
  q.paramByName("M").setText(message);
  q.execSql();
}

void ErrorsFixture::addPending(int id, const std::string& date, const std::string& especie,
                               const std::string& documento, const std::string& descricao) {
  Query q(m_db);
  q.setSql(
      "INSERT INTO VELOR_FIS.INCONSISTENCIA_PENDENTE (ID, USUARIO, CODIGO_EMPRESA, DATA, CHAVE, "
      "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:ID, :U, 7, :D, :C, :E, :DOC, :DESC)");
  q.paramByName("ID").setFloat(id);
  // The session's user, so the row is this user's pending inconsistency.
  q.paramByName("U").setText(m_fresh.user());
  q.paramByName("D").setDateTime(parseIsoDateTime(date).value());
  // CHAVE is id times 100; id 1 gives 100.
  q.paramByName("C").setFloat(id * 100);
  q.paramByName("E").setText(especie);
  q.paramByName("DOC").setText(documento);
  q.paramByName("DESC").setText(descricao);
  q.execSql();
}

int64_t ErrorsFixture::pendingCount() {
  return count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_PENDENTE");
}

int64_t ErrorsFixture::recordedCount() {
  return count("SELECT COUNT(*) FROM VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO");
}

void ErrorsFixture::failInHandler(const std::string& message) {
  // A plain library exception: its text reaches the handler unmasked.
  guardEventHandler([&] { throw std::runtime_error(message); });
}

std::vector<QString> modalsDuring(const std::function<void()>& action,
                                  const std::function<void(QWidget*)>& answer) {
  std::vector<QString> names;
  // Records the window's name before answer closes it, so names keeps the order the windows
  // appeared in.
  duringModals(action, [&](QWidget* modal) {
    names.push_back(modal->objectName());
    answer(modal);
  });
  return names;
}

void keepScreenshot(QWidget* window, const QString& name) {
  // Saved as <dir>/<name>.png; a failed save is not reported.
  if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR"))
    window->grab().save(QString(dir) + "/" + name + ".png");
}

}  // namespace etq::test
