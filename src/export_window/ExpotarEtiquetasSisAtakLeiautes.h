#pragma once

#include <string>
#include <vector>

#include "engine/Query.h"
#include "export/Layouts.h"
#include "print/PrintForm5.h"
#include "report/Report.h"

class QLabel;
class QRadioButton;

namespace etq {

// "Exportar Etiquetas  Expedidas - Leiautes": the printable description of
// the three export layouts, for the people who set up the import on the
// receiving side. The user checks a layout and views its document on the
// screen ("&Visualiza") or prints it ("&Imprime": the print dialog picks
// the printer, the pages or a file). Both buttons run B_VisualizaClick,
// which tells them apart by the sender; failures (the database, the report
// engine, a refused CNPJ setting) go to the application object and nothing
// is shown or printed.
//
// Made by the export window's "&Leiautes", which owns it, shows it modally
// and releases it when it closes; "203 Posições" is checked on every
// opening.
class TF_ExpotarEtiquetasSisAtakLeiautes : public TF_Print_Form5 {
  Q_OBJECT

 public:
  explicit TF_ExpotarEtiquetasSisAtakLeiautes(QWidget* parent = nullptr);
  ~TF_ExpotarEtiquetasSisAtakLeiautes() override;

  QWidget* pnlLeiaute;
  QLabel* LBL_Leiaute;
  QRadioButton* RB_LeiauteTessaron;
  QRadioButton* RB_Leiaute203;
  QRadioButton* RB_Leiaute127;

  // Its one row makes the "Tessaron ERP" document print once.
  etq::Query q_layout{"data_base"};
  // The data source and the report pipeline the "Tessaron ERP" document
  // reads q_layout through, with the pipeline's fields.
  struct DataPipeline {
    etq::Query* dataSource;
    std::vector<std::string> fields;
  };
  etq::Query* DsLayout = &q_layout;
  DataPipeline ppBDEPipeline1{DsLayout, {"CAMPO"}};

  Report ppRelLayout;     // "Tessaron ERP"
  Report ppRelLayout203;  // "203 Posições"
  Report ppRelLayout127;  // "127 Posições"

  // Opens q_layout.
  void FormCreate() override;
  // "&Visualiza" shows the checked layout's document in the preview
  // window; any other sender ("&Imprime") prints it.
  void B_VisualizaClick(QObject* Sender) override;

  LayoutId selectedLayout() const;

 private:
  void buildLeiautes();
  void applyCaption();
  Report& chosenReport();

  // Why the installation's CNPJ cannot fill the "127 Posições" document;
  // empty when it can. Reported when that document is asked for, so the
  // other two stay available.
  std::string m_layout127Problem;
};

}  // namespace etq
