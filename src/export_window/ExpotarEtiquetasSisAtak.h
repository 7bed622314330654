#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "engine/Query.h"
#include "engine/Value.h"
#include "export/BoxSelection.h"
#include "export/InvoiceLookup.h"
#include "export/Layouts.h"
#include "export/ListedDocument.h"
#include "forms/SingleForm5.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace etq {

class DataGrid;
class DateEdit;
class TNumEdit;

// The shipped-label export window: the user picks a company, a load
// manifest or an outbound invoice (typed and checked, or chosen in the
// search dialog) and optionally a period, lists the document's shipped
// boxes with "&Localizar", and writes them to a SisAtak file in one of the
// three layouts with "&Gerar Arquivo". Every query runs on "Data_Base".
class TF_ExpotarEtiquetasSisAtak : public TF_Single_Form5 {
  Q_OBJECT

 public:
  explicit TF_ExpotarEtiquetasSisAtak(QWidget* parent = nullptr);
  ~TF_ExpotarEtiquetasSisAtak() override;

  // Toolbar.
  QToolButton* SpeedButton1;  // "&Localizar"
  QToolButton* SpeedButton2;  // "&Gerar Arquivo"
  QToolButton* B_Layout;      // "L&eiautes" (Alt+E: Alt+L is "&Localizar")
  // Selection.
  QWidget* pnlTopo;
  QLabel* lblEmpresa;
  QComboBox* cmbEmpresa;
  QCheckBox* ckbPeriodo;
  DateEdit* edtDataInicial;
  QLabel* Label3;  // "a", between the dates
  DateEdit* edtDataFinal;
  QLabel* Label1;
  QGroupBox* rdgTipo;
  QRadioButton* rdgTipoRomaneio;
  QRadioButton* rdgTipoNotas;
  QLabel* Label2;
  TNumEdit* edtRomaneio;
  TNumEdit* edtNota;
  QToolButton* btnRomaneio;
  QToolButton* btnNota;
  QLabel* lblRomaneioNota;
  QLabel* LBL_Leiaute;
  QRadioButton* RB_LeiauteTessaron;
  QRadioButton* RB_Leiaute203;
  QRadioButton* RB_Leiaute127;
  DataGrid* grdEtiquetas;
  QLabel* lblDocumentoListado;  // the document whose boxes the list holds
  QLabel* lblTotalCaixas;       // the number of boxes listed
  QProgressBar* Gauge1;
  // Queries.
  etq::Query Q_Empresa{etq::kModuleDatabase};
  etq::Query MainTable{etq::kModuleDatabase};
  // The key of the invoice the invoice number stands for; Null when unknown.
  Value SequencialNotaSaida;

  void FormCreate() override;
  void FormShow() override;
  void rdgTipoPropertiesChange();
  void ckbPeriodoClick();
  void btnRomaneioClick();
  void edtRomaneioExit();
  void btnNotaClick();
  void edtNotaExit();
  void edtNotaChange();
  void SpeedButton1Click();
  void MainTableAfterOpen();
  void SpeedButton2Click();
  void B_LayoutClick();

  // The document the list holds, while it holds one.
  const std::optional<ListedDocument>& listedDocument() const { return m_listed; }

  // The selected company's code (0 for all companies).
  double selectedCompany() const;
  void selectCompany(double code);
  bool romaneioSelected() const;
  LayoutId selectedLayout() const;

  // Where the save dialog comes from; tests replace it. Returns the chosen
  // path, or an empty text when the user cancels.
  using SaveDialog = std::function<QString(const QString& folder, const QString& name)>;
  void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildToolBar();
  void buildSelection();
  void placeSelection();
  void showListing();
  QString listedDocumentText() const;
  QString namedDocumentText() const;
  NamedDocument namedDocument() const;
  bool confirmListedDocument();
  void buildGrid();
  void connectHandlers();
  void setTabOrder();
  void periodCheck();
  std::optional<Period> period() const;
  void runManifestCheck();
  void runInvoiceCheck();
  void searchInvoice(const QString& notice);
  void reopenMainTable();
  BoxSelection currentSelection() const;
  QString chooseFile(const QString& suggestedName);

  double m_company = 0;
  SaveDialog m_saveDialog;
  // What the last "&Localizar" listed, and the company as the list named it.
  std::optional<ListedDocument> m_listed;
  QString m_listedCompany;
};

// The save dialog's filters, text files first.
const QStringList& exportFileFilters();

}  // namespace etq
