// "&Gerar Arquivo": the boxes of the last search, written to a SisAtak
// file in the checked layout.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QProgressBar>
#include <QScopeGuard>

#include "app/Messages.h"
#include "base/Errors.h"
#include "data/DataModule.h"
#include "engine/Database.h"
#include "export/ExportFields.h"
#include "export/Exporter.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "text/FormatFloat.h"
#include "text/Utf8Text.h"

namespace etq {
namespace {

const char* kConfirm = "Deseja gerar o Arquivo de Etiquetas?";
const char* kCancelled = "Operação Cancelada!";
const char* kDone = "Arquivo Gerado com Sucesso!";

InstallationSettings installationSettings() {
  return DataModule_Library ? DataModule_Library->settings : InstallationSettings::load();
}

// The folder the save dialog starts in: the installation's, else the
// user's home.
QString initialFolder() {
  const std::string configured = installationSettings().initialFolder;
  return configured.empty() ? QDir::homePath() : QString::fromStdString(configured);
}

// The product's own words first, then what was written where.
QString doneText(const QString& path, const QString& document, int64_t records) {
  return u(kDone) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n") +
         document + QStringLiteral(": ") +
         formatFloat(QStringLiteral("#,##0"), static_cast<long double>(records)) +
         (records == 1 ? QStringLiteral(" caixa") : QStringLiteral(" caixas"));
}

}  // namespace

const QStringList& exportFileFilters() {
  static const QStringList filters = {
      "Arquivos Texto (*.txt)", "Arquivos Not (*.not)", "Arquivos Arm (*.arm)",
      "Arquivos Ped (*.ped)",   "Todos Arquivos (*.*)",
  };
  return filters;
}

QString TF_ExpotarEtiquetasSisAtak::chooseFile(const QString& suggestedName) {
  if (m_saveDialog) return m_saveDialog(initialFolder(), suggestedName);
  QFileDialog dialog(this);
  dialog.setObjectName("SaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("TXT");
  dialog.setNameFilters(exportFileFilters());
  dialog.setDirectory(initialFolder());
  dialog.selectFile(suggestedName);
  // Replacing an existing file asks nothing, as the module always did.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

// The selection MainTable was opened with, from its parameters.
BoxSelection TF_ExpotarEtiquetasSisAtak::currentSelection() const {
  const auto& params = const_cast<etq::Query&>(MainTable).params();
  BoxSelection s;
  s.company = params.find("CODIGO_EMPRESA")->value().asFloat();
  s.kind = params.find("TIPO")->value().asText() == "N" ? BoxSelection::Kind::Nota
                                                        : BoxSelection::Kind::Romaneio;
  s.romaneio = params.find("SEQUENCIAL_ROMANEIO")->value().asFloat();
  s.notaKey = params.find("SEQUENCIAL_NOTA_SAIDA")->value().asFloat();
  return s;
}

void TF_ExpotarEtiquetasSisAtak::SpeedButton2Click() {
  if (!MainTable.active() || MainTable.isEmpty()) {
    showMessage(u(kNoBoxesMessage), MessageKind::Information, this);
    return;
  }
  const QString name = QString::fromStdString(exportFileName(MainTable)) + ".TXT";
  if (!confirmListedDocument()) return;
  if (!confirm(u(kConfirm), this)) return;
  const QString path = chooseFile(name);
  if (path.isEmpty()) abortWith(u(kCancelled), MessageKind::Information, this);

  Database& db = Database::named(kModuleDatabase);
  ExportJob job;
  job.selection = currentSelection();
  job.layout = selectedLayout();
  job.path = path.toStdString();
  job.settings = installationSettings().exportSettings;

  Gauge1->setMaximum(static_cast<int>(countRecords(db, job.selection, job.layout)));
  Gauge1->setValue(0);
  QCoreApplication::processEvents();  // the window repaints before the long part
  QElapsedTimer sinceRepaint;
  sinceRepaint.start();
  ExportOutcome written;
  // A file that cannot be written is told as such, in the user's language;
  // the gauge goes back to 0 either way.
  const auto resetGauge = qScopeGuard([this] { Gauge1->setValue(0); });
  tellingFileFailures(this, [&] {
    written = runExport(db, job, [&](int64_t done) {
      Gauge1->setValue(static_cast<int>(done));
      // Only the gauge repaints while the file is written; no input is taken.
      if (sinceRepaint.elapsed() >= 40) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint.restart();
      }
    });
  });
  // The file is complete on disk by now.
  showMessage(doneText(path, listedDocumentText(), written.records), MessageKind::Information,
              this);
  MainTable.close();
  grdEtiquetas->refresh();
}

}  // namespace etq
