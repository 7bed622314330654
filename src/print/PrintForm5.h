#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <vector>

#include "forms/GlobalForm5.h"
#include "print/SpreadsheetOpener.h"
#include "xlsx/SheetField.h"

class QPrintDialog;
class QToolButton;

namespace etq {

class LangDispatcher;
class PrintFormLanguage;
class Query;
struct Report;

// "Relatorio": the base of the module's report windows, and the carrier of
// the report-output operations any window may call on an instance of it.
//
// The toolbar has "&Visualiza", "&Imprime", "&Sair" (and "E&xportar" and
// "&Envia", hidden). The view and print buttons are guarded: their
// handlers run one at a time, and a click that arrives while one runs (from
// a dialog or a preview it shows) is dropped silently. Enter moves to the
// next field, except in a data grid, which goes to its next column, and in
// a multi-line text, which takes it. Captions and hints follow the module's
// language (siLang_F_Print_Form5).
//
// A derived window sets what its buttons do by overriding B_VisualizaClick
// and B_ImprimeClick, or by binding other handlers to B_VisualizaOnClick and
// B_ImprimeOnClick, before FormCreate (createForm() runs it). Handlers run
// guarded: failures go to the application object, never to Qt.
class TF_Print_Form5 : public TF_Global_Form5 {
  Q_OBJECT

 public:
  using ClickHandler = std::function<void(QObject* Sender)>;

  explicit TF_Print_Form5(QWidget* parent = nullptr);
  ~TF_Print_Form5() override;

  QToolButton* B_Visualiza;
  QToolButton* B_Imprime;
  QToolButton* B_Exportar;
  QToolButton* B_Envia;
  QToolButton* B_Sair;
  QPrintDialog* PrintDialog1;
  PrintFormLanguage* siLang_F_Print_Form5;

  // True only while a guarded handler runs.
  bool BotaoClicado = false;
  // The handlers the layout bound to the two buttons, saved by FormCreate.
  ClickHandler EventoVisualizaFilho;
  ClickHandler EventoImprimeFilho;
  // What the layout binds; by default the two virtual handlers.
  ClickHandler B_VisualizaOnClick;
  ClickHandler B_ImprimeOnClick;

  // How a finished spreadsheet's program is started; tests replace it.
  ProgramLauncher Launcher = runProgram;

  // Saves the bound handlers and puts the guard in front of them.
  virtual void FormCreate();
  virtual void FormShow();
  // `Key` is the typed character; set to QChar() when swallowed.
  virtual void FormKeyPress(QChar& Key);
  virtual void B_VisualizaClick(QObject* Sender);
  virtual void B_ImprimeClick(QObject* Sender);
  void B_SairClick();
  // The printer set-up of a derived window: the print dialog with a page
  // range; the choice is the dialog's.
  void B_ConfiguraClick(QObject* Sender);

  // Follows another translation dispatcher than the module's.
  void setLanguageDispatcher(LangDispatcher* dispatcher);

  // --- Report-output operations (PrintFormExports.cpp) ---

  // Shows the report in a new preview window until the user closes it.
  void Preview(QObject* Sender, Report& report);
  // The query's rows to a workbook, replacing `caminho` without asking:
  // the worksheet "Relatório" and the empty ones this and the earlier calls
  // on this window appended. `campos` declares the query's fields (none:
  // every field, by its values). Every failure writes nothing and shows a
  // message: which file and why when the file cannot be written, the
  // product's error message otherwise; on success, offers to open the
  // workbook.
  void exportar_excel2(Query& Q_Registro, const QString& caminho,
                       const std::vector<SheetField>& campos = {});
  // The query's rows, the first NumeroTotalColunas fields (0: all), to a
  // workbook whose cells take what their texts read as in the module's
  // regional settings, after asking before replacing a file. A file that
  // cannot be written is told (which file and why) and ends the command
  // silently; other failures reach the caller.
  void exportar_excel(Query& Q_Registro, const QString& caminho, int NumeroTotalColunas,
                      const std::vector<SheetField>& campos = {});
  // The report to a PDF file, after asking before replacing one. The
  // report keeps the PDF device and the file afterwards. A file that cannot
  // be written is told (which file and why) and ends the command silently.
  void exportar_pdf(Report& ppRelatorio, const QString& caminho);
  // The export dialog for the query and the report, modal.
  void exportar_relatorio(Query& Q_Registro, Report& ppRelatorio, int NumeroTotalColunas,
                          const std::vector<SheetField>& campos = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildToolBar();
  void applyLanguage();
  void centreOnScreen();
  void ExecutaVisualizaFilho(QObject* Sender);
  void ExecutaImprimeFilho(QObject* Sender);
  void runGuarded(const ClickHandler& handler, QObject* Sender);
  void AbrePlanilha(const QString& caminho);
  // Where this form's messages show: over the window the user sees.
  QWidget* messageParent();
  bool confirmOverwrite(const QString& caminho);

  // Worksheets of the spreadsheet kit: the first and one more per export.
  int m_xlsWorksheets = 1;
  bool m_placed = false;
};

}  // namespace etq
