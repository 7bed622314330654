#include "export_window/ExpotarEtiquetasSisAtakLeiautes.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "base/Errors.h"
#include "data/DataModule.h"
#include "layoutdoc/LayoutDocuments.h"
#include "print/PrintFormLanguage.h"
#include "print/ReportOutput.h"

namespace etq {
namespace {

constexpr int kWindowWidth = 398;
constexpr int kWindowHeight = 80;
// The base form's toolbar strip across the top.
constexpr int kToolBarStripHeight = 37;

// The receiving establishment's CNPJ the export writes: the "127 Posições"
// document names the same.
std::string installationCnpj() {
  const InstallationSettings settings =
      DataModule_Library ? DataModule_Library->settings : InstallationSettings::load();
  return settings.exportSettings.cnpjDestinatario;
}

QRadioButton* radio(QWidget* parent, const char* name, const char* caption) {
  auto* rb = new QRadioButton(QString::fromUtf8(caption), parent);
  rb->setObjectName(QString::fromLatin1(name));
  return rb;
}

}  // namespace

TF_ExpotarEtiquetasSisAtakLeiautes::TF_ExpotarEtiquetasSisAtakLeiautes(QWidget* parent)
    : TF_Print_Form5(parent) {
  setObjectName(QStringLiteral("F_ExpotarEtiquetasSisAtakLeiautes"));
  // The base translates its own caption; this window keeps its own.
  connect(siLang_F_Print_Form5, &PrintFormLanguage::languageChanged, this,
          [this] { applyCaption(); });
  applyCaption();
  buildLeiautes();
  setFixedSize(kWindowWidth, kWindowHeight);

  q_layout.setSql(kLayoutQueryText);
  ppRelLayout = tessaronLayoutDoc(ppBDEPipeline1.dataSource);
  ppRelLayout203 = layout203Doc();
  try {
    ppRelLayout127 = layout127Doc(installationCnpj());
  } catch (const std::exception& e) {
    m_layout127Problem = e.what();
  }

  // Both buttons run the one handler; it tells them apart by the sender.
  B_ImprimeOnClick = [this](QObject* Sender) { B_VisualizaClick(Sender); };
}

TF_ExpotarEtiquetasSisAtakLeiautes::~TF_ExpotarEtiquetasSisAtakLeiautes() = default;

void TF_ExpotarEtiquetasSisAtakLeiautes::applyCaption() {
  setWindowTitle(QString::fromUtf8("Exportar Etiquetas  Expedidas - Leiautes"));
}

// One row under the toolbar, in fixed places as the form stored them.
void TF_ExpotarEtiquetasSisAtakLeiautes::buildLeiautes() {
  pnlLeiaute = new QWidget(this);
  pnlLeiaute->setObjectName(QStringLiteral("pnlLeiaute"));
  pnlLeiaute->setFixedHeight(kWindowHeight - kToolBarStripHeight);
  LBL_Leiaute = new QLabel(QStringLiteral("Leiautes"), pnlLeiaute);
  LBL_Leiaute->setObjectName(QStringLiteral("LBL_Leiaute"));
  RB_LeiauteTessaron = radio(pnlLeiaute, "RB_LeiauteTessaron", "Tessaron ERP");
  RB_Leiaute203 = radio(pnlLeiaute, "RB_Leiaute203", "203 Posições");
  RB_Leiaute127 = radio(pnlLeiaute, "RB_Leiaute127", "127 Posições");
  auto* group = new QButtonGroup(this);
  for (QRadioButton* rb : {RB_LeiauteTessaron, RB_Leiaute203, RB_Leiaute127}) group->addButton(rb);
  RB_Leiaute203->setChecked(true);

  const struct {
    QWidget* control;
    QRect place;
  } places[] = {
      {LBL_Leiaute, {10, 13, 52, 16}},
      {RB_LeiauteTessaron, {64, 12, 104, 18}},
      {RB_Leiaute203, {172, 12, 104, 18}},
      {RB_Leiaute127, {280, 12, 104, 18}},
  };
  for (const auto& p : places) p.control->setGeometry(p.place);
  dockLayout()->addWidget(pnlLeiaute);
  dockLayout()->addStretch(1);
}

void TF_ExpotarEtiquetasSisAtakLeiautes::FormCreate() {
  TF_Print_Form5::FormCreate();
  q_layout.open();
}

LayoutId TF_ExpotarEtiquetasSisAtakLeiautes::selectedLayout() const {
  if (RB_LeiauteTessaron->isChecked()) return LayoutId::Tessaron;
  if (RB_Leiaute127->isChecked()) return LayoutId::Posicoes127;
  return LayoutId::Posicoes203;
}

Report& TF_ExpotarEtiquetasSisAtakLeiautes::chosenReport() {
  switch (selectedLayout()) {
    case LayoutId::Tessaron:
      return ppRelLayout;
    case LayoutId::Posicoes127:
      if (!m_layout127Problem.empty()) throw Error(m_layout127Problem);
      return ppRelLayout127;
    case LayoutId::Posicoes203:
      break;
  }
  return ppRelLayout203;
}

void TF_ExpotarEtiquetasSisAtakLeiautes::B_VisualizaClick(QObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  Report& report = chosenReport();
  q_layout.close();
  q_layout.open();
  if (Sender == B_Visualiza) {
    // A print before may have left the printer as its device.
    report.device = OutputDevice::Screen;
    Preview(Sender, report);
    return;
  }
  report.allowPrintToFile = true;
  report.device = OutputDevice::Printer;
  printReport(report, this);
}

}  // namespace etq
