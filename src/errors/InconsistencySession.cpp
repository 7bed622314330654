/*
 * Runs the recording block, shows the window over what it recorded, then runs the clearing block
 * even when the window failed. A window failure is held as an exception_ptr across the clearing
 * and rethrown after it. When both fail, their messages are joined in one DatabaseError.
 */
#include "errors/InconsistencySession.h"

#include <QScopeGuard>
#include <exception>
#include <memory>
#include <string>

#include "base/Errors.h"
#include "engine/Query.h"
#include "errors/ProcessarContabilizacaoInconsistencia.h"

namespace etq {

const char* const kGravaInconsistencia =
    "BEGIN"
    "  VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";

const char* const kZeraInconsistencia =
    "BEGIN"
    "  VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

namespace {

void runBlock(const char* block) {
  Query q(kModuleDatabase);
  q.setSql(block);
  q.execSql();
}

// The window lives for this call only: released before the clearing.
void showRecordedInconsistencies() {
  auto form = createForm<TF_ProcessarContabilizacaoInconsistencia>();
  F_ProcessarContabilizacaoInconsistencia = form.get();
  // The guard is declared after the form, so on any exit, a throw included, it runs first and the
  // global is null before the form is released.
  const auto forget = qScopeGuard([] { F_ProcessarContabilizacaoInconsistencia = nullptr; });
  form->reopenInconsistencias();
  // With no recorded rows, no modal window opens.
  if (!form->Q_Inconsistencia.isEmpty()) form->exec();
}

std::string messageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

void runInconsistencySession() {
  runBlock(kGravaInconsistencia);
  std::exception_ptr failure;
  try {
    showRecordedInconsistencies();
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    runBlock(kZeraInconsistencia);
  } catch (const std::exception& clearing) {
    // A clearing failure on its own propagates unchanged.
    if (!failure) throw;
    throw DatabaseError(messageOf(failure) + "\n" + clearing.what());
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace etq
