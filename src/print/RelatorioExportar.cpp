/*
 * Builds the "Exportar" dialog on top of the consultation form. The constructor turns the search
 * button into "Salvar", hides the detail and print buttons, and lays out the format combo, the
 * path field and the folder button. FormCreate makes the print form that does the writing,
 * FormDestroy releases it, and FormShow resets the format to Excel. The format combo keeps the
 * save dialog's default suffix and the path's extension in step. B_LocalizaClick checks the path,
 * settles its name for the format and hands the report or the query to the print form.
 */
#include "print/RelatorioExportar.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "app/Messages.h"
#include "base/Errors.h"
#include "forms/SpeedButton.h"
#include "print/ExportFileName.h"
#include "print/PrintForm5.h"
#include "print/PrintFormLanguage.h"
#include "print/PrintMessages.h"

namespace etq {
namespace {

// Shown when Salvar is pressed with an empty path; only the box's buttons go through the print
// form's language, this text stays Portuguese.
const char* const kNoPath =
    "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";

// Positions in cxComboFormaExportar, matching the order in which buildFields adds "Excel" and
// "PDF".
enum Format { kExcel = 0, kPdf = 1 };

// Any index but kPdf counts as Excel, including -1 for a combo with nothing selected.
ExportFormat formatAt(int index) { return index == kPdf ? ExportFormat::Pdf : ExportFormat::Excel; }

QLabel* label(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
  setObjectName(QStringLiteral("F_RelatorioExportar"));
  setWindowTitle(QStringLiteral("Exportar"));
  // Alt+S is "&Sair".
  B_Localiza->setText(QStringLiteral("S&alvar"));
  B_Localiza->setToolTip(QStringLiteral("Salvar"));
  // The glyph is chosen from the caption, so it must follow the setText above.
  B_Localiza->setIcon(themeGlyph(commandGlyphName(B_Localiza->text())));
  b_detalhe->hide();
  b_imprime->hide();
  buildFields();
  resize(398, 130);
}

TF_RelatorioExportar::~TF_RelatorioExportar() { FormDestroy(); }

void TF_RelatorioExportar::buildFields() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedHeight(88);
  Label1 = label(panel, "Label1", "Formato");
  Label1->setGeometry(10, 17, 55, 16);
  cxComboFormaExportar = new QComboBox(panel);
  cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
  cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
  cxComboFormaExportar->setGeometry(70, 14, 121, 22);
  Label2 = label(panel, "Label2", "Caminho");
  Label2->setGeometry(10, 51, 55, 16);
  caminho = new QLineEdit(panel);
  caminho->setObjectName(QStringLiteral("caminho"));
  caminho->setGeometry(70, 48, 290, 22);
  b_arquivo = new QToolButton(panel);
  b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
  // Without an icon theme (a bare desktop), the style's own folder picture.
  QIcon folder = themeGlyph(QStringLiteral("folder-open"));
  if (folder.isNull()) folder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  b_arquivo->setIcon(folder);
  b_arquivo->setText(QStringLiteral("..."));
  // Text only when neither the theme nor the style gave a folder picture, so the "..." caption is
  // then what shows.
  b_arquivo->setToolButtonStyle(folder.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  b_arquivo->setAutoRaise(true);
  b_arquivo->setFocusPolicy(Qt::NoFocus);
  b_arquivo->setGeometry(362, 48, 22, 22);
  dockLayout()->addWidget(panel);
  dockLayout()->addStretch();
  // Tab runs from the format straight to the path; the folder button is never in the chain.
  QWidget::setTabOrder(cxComboFormaExportar, caminho);

  // A standard save dialog: the format's extension added to a name without
  // one; no file types; the exports ask before replacing.
  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  // Excel is the format at each showing, so the suffix starts as xlsx; cxComboFormaExportarChange
  // replaces it on every format change.
  SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);

  connectGuarded(b_arquivo, &QToolButton::clicked, this, [this] { b_arquivoClick(); });
  // The folder button takes no focus: F3 in the path reaches it, as F3
  // opens the search beside the module's other fields.
  b_arquivo->setToolTip(QStringLiteral("Procurar (F3)"));
  auto* browse = new QAction(caminho);
  browse->setObjectName(QStringLiteral("ProcurarArquivo"));
  browse->setShortcut(QKeySequence(Qt::Key_F3));
  // WidgetShortcut: F3 browses only while the path field has focus, not from the combo.
  browse->setShortcutContext(Qt::WidgetShortcut);
  caminho->addAction(browse);
  connectGuarded(browse, &QAction::triggered, this, [this] { b_arquivoClick(); });
  // The handler also runs for FormShow's reset, but only when the index actually moves; a combo
  // already on Excel sends nothing.
  connectGuarded(cxComboFormaExportar, &QComboBox::currentIndexChanged, this,
                 [this] { cxComboFormaExportarChange(); });
}

void TF_RelatorioExportar::FormCreate() {
  TF_Consult_Form5::FormCreate();
  F_Print_Form5 = createForm<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow() {
  TF_Consult_Form5::FormShow();
  // Choosing Excel here fires cxComboFormaExportarChange when the last showing ended on PDF, so
  // the suffix and the path's extension follow.
  cxComboFormaExportar->setCurrentIndex(kExcel);
}

void TF_RelatorioExportar::FormDestroy() {
  TF_Consult_Form5::FormDestroy();
  // After the base class's cleanup, so the print form is released last.
  F_Print_Form5.reset();
}

ExportFormat TF_RelatorioExportar::chosenFormat() const {
  return formatAt(cxComboFormaExportar->currentIndex());
}

// The suffix fills only a name typed without an extension in the save dialog; the path field is
// rewritten only when withFormatExtension changed it, so an unchanged path keeps its cursor and
// undo history.
void TF_RelatorioExportar::cxComboFormaExportarChange() {
  SaveDialog1->setDefaultSuffix(formatExtension(chosenFormat()));
  const QString path = withFormatExtension(caminho->text(), chosenFormat());
  if (path != caminho->text()) caminho->setText(path);
}

void TF_RelatorioExportar::b_arquivoClick() {
  // A cancelled dialog leaves the path as it was; the first selected file is the save name.
  if (SaveDialog1->exec() != QDialog::Accepted) return;
  const QStringList chosen = SaveDialog1->selectedFiles();
  if (!chosen.isEmpty()) caminho->setText(chosen.front());
}

void TF_RelatorioExportar::B_LocalizaClick() {
  TF_Consult_Form5::B_LocalizaClick();
  // The base handler runs first; a missing print form is thrown as an error rather than skipped.
  if (!F_Print_Form5) throw Error("The export dialog has no print form");
  // Only an empty path is refused here; the dialog stays open with the focus back on the field.
  if (caminho->text().isEmpty()) {
    printMessage(*F_Print_Form5->siLang_F_Print_Form5, QString::fromUtf8(kNoPath),
                 MessageKind::Information, QMessageBox::Ok, QString(), QString(), this);
    caminho->setFocus();
    return;
  }
  // The name is settled for the format before either export, and the dialog stays open afterwards
  // for another save.
  const QString path = exportFileName(caminho->text(), chosenFormat());
  if (chosenFormat() == ExportFormat::Pdf) {
    // PDF writes the laid-out report; Excel writes the query's rows with the fields copied in by
    // the opener.
    if (!ppRelatorio) throw Error("The export dialog was given no report");
    F_Print_Form5->exportar_pdf(*ppRelatorio, path);
  } else {
    if (!Q_Registro) throw Error("The export dialog was given no query");
    F_Print_Form5->exportar_excel2(*Q_Registro, path, Q_RegistroCampos);
  }
}

void showReportExport(Query& Q_Registro, const std::vector<SheetField>& campos, Report& ppRelatorio,
                      int NumeroTotalColunas) {
  // The dialog lives in this handle and is released when this function returns, once exec has
  // ended.
  auto dialog = createForm<TF_RelatorioExportar>();
  dialog->Q_Registro = &Q_Registro;
  // The fields are copied, while the query and the report are only pointed at, so those two must
  // outlive the dialog.
  dialog->Q_RegistroCampos = campos;
  dialog->ppRelatorio = &ppRelatorio;
  dialog->NumeroTotalColunas = NumeroTotalColunas;
  dialog->exec();
}

}  // namespace etq
