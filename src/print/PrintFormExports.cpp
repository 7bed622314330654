// The report-output operations of the print form: spreadsheets, PDF
// files, the preview, the export dialog and opening a finished spreadsheet.
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "app/Messages.h"
#include "base/DateTime.h"
#include "base/FileError.h"
#include "engine/Value.h"
#include "print/PrintForm5.h"
#include "print/PrintFormLanguage.h"
#include "print/PrintMessages.h"
#include "print/RelatorioExportar.h"
#include "print/ReportOutput.h"
#include "report/Report.h"
#include "text/DisplayText.h"
#include "text/FormatSettings.h"
#include "text/Utf8Text.h"
#include "xlsx/QueryWorkbook.h"
#include "xlsx/SniffedWorkbook.h"

namespace etq {
namespace {

// Message texts, turned into QString by u() and shown through printMessage together with the
// form's language object.
const char* const kExportDone = "Exportação concluída! \r\nDeseja visualizar a planilha?";
const char* const kExportDoneTitle = ".:: Processo Concluído ::.";
const char* const kExportFailed =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.";
const char* const kNoSpreadsheetProgram =
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!";
const char* const kWarningTitle = ".:: Advertência ::.";
const char* const kOverwrite =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const char* const kExported = "Relatório exportado com sucesso";

// QFile::encodeName gives the path in the local 8-bit file-system encoding.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A field as the window's grid shows it: the module's separators and the
// field's display format.
std::string gridText(const Value& value, const SheetField& field) {
  return displayText(value, QString::fromStdString(field.displayFormat)).toStdString();
}

// A field's own text, as it converts without a display format.
std::string fieldText(const Value& value, const SheetField&) {
  return displayText(value).toStdString();
}

SniffSettings moduleSniffSettings() {
  const FormatSettings& settings = formatSettings();
  SniffSettings sniff;
  const char16_t separator = settings.decimalSeparator.unicode();
  // SniffSettings holds a single char, so a non-ASCII decimal separator becomes '\0'; ',' passes
  // through as ','.
  sniff.decimalSeparator = separator < 0x80 ? static_cast<char>(separator) : '\0';
  sniff.shortDateFormat = settings.shortDateFormat.toStdString();
  sniff.currentYear = toCivil(localNow()).year;
  return sniff;
}

}  // namespace

// While the form is hidden, messages go over the active window.
QWidget* TF_Print_Form5::messageParent() {
  if (isVisible()) return this;
  return QApplication::activeWindow();
}

bool TF_Print_Form5::confirmOverwrite(const QString& caminho) {
  if (!QFileInfo::exists(caminho)) return true;
  // Only a Yes answer allows the overwrite; No or closing the box refuses it, and a missing file
  // needs no question.
  return printMessage(*siLang_F_Print_Form5, u(kOverwrite), MessageKind::Warning,
                      QMessageBox::Yes | QMessageBox::No, QString(), QString(),
                      messageParent()) == QMessageBox::Yes;
}

void TF_Print_Form5::Preview(QObject*, Report& report) { previewReport(report); }

void TF_Print_Form5::exportar_excel2(Query& Q_Registro, const QString& caminho,
                                     const std::vector<SheetField>& campos) {
  try {
    // The hourglass lives inside the try block, so the cursor is restored before any failure
    // message shows.
    HourglassCursor hourglass;
    QueryWorkbookOptions options;
    // Post-increment: the first call asks for 1 empty sheet and the second for 2. The count rises
    // even when the write then fails.
    options.emptySheets = m_xlsWorksheets++;
    options.displayText = gridText;
    writeQueryWorkbook(Q_Registro, campos, localPath(caminho), options);
  } catch (const FileError& e) {
    showFileFailure(e, messageParent());
    // This return skips the offer to open the workbook.
    return;
  } catch (const std::exception& e) {
    // Not the file: the product's message, with the cause under the
    // details.
    printMessage(*siLang_F_Print_Form5, u(kExportFailed), MessageKind::Information, QMessageBox::Ok,
                 QString(), QString::fromStdString(e.what()), messageParent());
    return;
  }
  // The offer to open the workbook is made only after a write that succeeded.
  if (printMessage(*siLang_F_Print_Form5, u(kExportDone), MessageKind::Confirmation,
                   QMessageBox::Yes | QMessageBox::No, u(kExportDoneTitle), QString(),
                   messageParent()) == QMessageBox::Yes)
    AbrePlanilha(caminho);
}

void TF_Print_Form5::exportar_excel(Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas, const std::vector<SheetField>& campos) {
  // A refused overwrite ends the command with no message.
  if (!confirmOverwrite(caminho)) return;
  tellingFileFailures(messageParent(), [&] {
    // The hourglass is scoped to the lambda, so the cursor is back before tellingFileFailures
    // shows anything.
    HourglassCursor hourglass;
    SniffedWorkbookOptions options;
    options.settings = moduleSniffSettings();
    options.columnCount = NumeroTotalColunas;
    options.fieldText = fieldText;
    writeSniffedWorkbook(Q_Registro, campos, localPath(caminho), options);
  });
  printMessage(*siLang_F_Print_Form5, u(kExported), MessageKind::Information, QMessageBox::Ok,
               QString(), QString(), messageParent());
}

void TF_Print_Form5::exportar_pdf(Report& ppRelatorio, const QString& caminho) {
  if (!confirmOverwrite(caminho)) return;
  ppRelatorio.device = OutputDevice::PdfFile;
  ppRelatorio.pdfFileName = caminho;
  // With the dialog off, printReport writes straight to caminho without asking the user.
  ppRelatorio.showPrintDialog = false;
  printReport(ppRelatorio, messageParent());
  printMessage(*siLang_F_Print_Form5, u(kExported), MessageKind::Information, QMessageBox::Ok,
               QString(), QString(), messageParent());
}

void TF_Print_Form5::exportar_relatorio(Query& Q_Registro, Report& ppRelatorio,
                                        int NumeroTotalColunas,
                                        const std::vector<SheetField>& campos) {
  // Note the argument order: the fields come before the report here.
  showReportExport(Q_Registro, campos, ppRelatorio, NumeroTotalColunas);
}

void TF_Print_Form5::AbrePlanilha(const QString& caminho) {
  bool opened = false;
  // A throwing opener counts as not opened, so the user sees the same warning either way.
  try {
    opened = openSpreadsheet(caminho, Launcher);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened)
    printMessage(*siLang_F_Print_Form5, u(kNoSpreadsheetProgram), MessageKind::Warning,
                 QMessageBox::Ok, u(kWarningTitle), QString(), messageParent());
}

}  // namespace etq
