#pragma once

#include <memory>
#include <vector>

#include "forms/ConsultForm5.h"
#include "print/ExportFileName.h"
#include "xlsx/SheetField.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;

namespace etq {

class Query;
class TF_Print_Form5;
struct Report;

// "Exportar": saves the data behind a report as a spreadsheet ("Excel") or
// the report itself as a PDF file, to the path typed in "Caminho" or
// chosen with the folder button. "&Salvar" writes through the hidden print
// form F_Print_Form5, which lives as long as the dialog, and the dialog
// stays open for another save; "&Sair" or Esc closes it. The file's
// extension follows the format: choosing a format swaps the other one's
// extension in the path, and "PDF" adds ".pdf" to a name that lacks it
// (exportFileName); "Excel" otherwise uses the path as it stands. The
// format is "Excel" at every showing.
//
// The opener sets Q_Registro (and the declared fields of its query),
// ppRelatorio and NumeroTotalColunas before showing it; both must outlive
// the dialog.
class TF_RelatorioExportar : public TF_Consult_Form5 {
  Q_OBJECT

 public:
  explicit TF_RelatorioExportar(QWidget* parent = nullptr);
  ~TF_RelatorioExportar() override;

  QLabel* Label1;  // "Formato"
  QComboBox* cxComboFormaExportar;
  QLabel* Label2;  // "Caminho"
  QLineEdit* caminho;
  QToolButton* b_arquivo;
  QFileDialog* SaveDialog1;

  Query* Q_Registro = nullptr;
  std::vector<SheetField> Q_RegistroCampos;
  Report* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;  // handed over; not used here

  std::unique_ptr<TF_Print_Form5> F_Print_Form5;

  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void B_LocalizaClick() override;
  void b_arquivoClick();
  void cxComboFormaExportarChange();

 private:
  void buildFields();
  ExportFormat chosenFormat() const;
};

// Opens the export dialog for a query (with its declared fields) and a
// report, modally, and releases it when it closes.
void showReportExport(Query& Q_Registro, const std::vector<SheetField>& campos, Report& ppRelatorio,
                      int NumeroTotalColunas);

}  // namespace etq
