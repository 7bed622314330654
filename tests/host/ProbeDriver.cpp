#include "ProbeDriver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <string>

namespace probe {
namespace {

std::string g_folder;
int g_files = 0;
// The name the next export file is saved as: the layout's button.
std::string g_exportName = "export";
// The workbook first, then the PDF: the box list's export dialog shows twice.
int g_boxListFormat = 0;
// The modal windows being answered: answering one may open another.
QSet<QWidget*> g_answering;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string nextPath(const char* extension) {
  return g_folder + "/file" + std::to_string(++g_files) + extension;
}

template <typename W>
W* child(QWidget* parent, const char* name) {
  W* found = parent->findChild<W*>(QString::fromLatin1(name));
  if (!found) {
    say(std::string("missing ") + name + " in " + parent->objectName().toStdString());
    std::exit(4);
  }
  return found;
}

void click(QWidget* parent, const char* name) { child<QAbstractButton>(parent, name)->click(); }

// Yes to writing the export file; No to every other question (opening the
// workbook in a spreadsheet program); OK to a notice.
void answerMessage(QMessageBox* box) {
  const QString text = box->text();
  say("modal message " + text.simplified().toStdString());
  const bool write = text.contains(QStringLiteral("Deseja gerar"));
  QAbstractButton* yes = box->button(QMessageBox::Yes);
  QAbstractButton* no = box->button(QMessageBox::No);
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  QAbstractButton* choice = write && yes ? yes : no ? no : ok;
  if (choice)
    choice->click();
  else
    box->close();
}

void answerSave(QFileDialog* dialog) {
  const std::string path = g_folder + "/" + g_exportName + ".txt";
  say("modal save " + path);
  // Typed, as a user would: selectFile may yet give way to the dialog's
  // own suggestion while its folder loads.
  child<QLineEdit>(dialog, "fileNameEdit")->setText(QString::fromStdString(path));
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
}

// To a PDF file: done() skips the dialog's own settings, which would pick
// a printer again.
void answerPrint(QPrintDialog* dialog) {
  const std::string path = nextPath(".pdf");
  say("modal print " + path);
  dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
  dialog->printer()->setOutputFileName(QString::fromStdString(path));
  dialog->done(QDialog::Accepted);
}

void answerBoxListExport(QWidget* dialog) {
  const int format = g_boxListFormat++ % 2;
  const std::string path = g_folder + (format == 0 ? "/boxlist.xlsx" : "/boxlist.pdf");
  say("modal export " + path);
  child<QComboBox>(dialog, "cxComboFormaExportar")->setCurrentIndex(format);
  child<QLineEdit>(dialog, "caminho")->setText(QString::fromStdString(path));
  click(dialog, "B_Localiza");
  dialog->close();
}

// Each layout's document, on the screen and on paper.
void answerLayoutDocuments(QWidget* window) {
  say("modal " + window->objectName().toStdString());
  for (const char* layout : {"RB_LeiauteTessaron", "RB_Leiaute203", "RB_Leiaute127"}) {
    click(window, layout);
    click(window, "B_Visualiza");
    click(window, "B_Imprime");
  }
  window->close();
}

void answerInconsistencies(QWidget* window) {
  auto* grid = child<QTableView>(window, "cxGrid1DBTableView1");
  say("modal " + window->objectName().toStdString() + " rows " +
      std::to_string(grid->model()->rowCount()));
  click(window, "B_Imprime");
  window->close();
}

void answer(QWidget* modal) {
  const QString name = modal->objectName();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    answerMessage(box);
  } else if (auto* save = qobject_cast<QFileDialog*>(modal)) {
    answerSave(save);
  } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
    answerPrint(print);
  } else if (name == QLatin1String("F_RelatorioExportar")) {
    answerBoxListExport(modal);
  } else if (name == QLatin1String("F_ExpotarEtiquetasSisAtakLeiautes")) {
    answerLayoutDocuments(modal);
  } else if (name == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
    answerInconsistencies(modal);
  } else {
    std::string line = "modal " + name.toStdString();
    if (auto* memo = modal->findChild<QPlainTextEdit*>("Memo1"))
      line += " " + memo->toPlainText().simplified().toStdString();
    say(line);
    modal->close();
  }
}

// Answered from a timer of its own: the polling timer does not fire again
// while its handler runs, and an answer may wait on another modal window.
void answerModalOnTop() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || g_answering.contains(modal)) return;
  g_answering.insert(modal);
  QTimer::singleShot(0, modal, [modal] {
    answer(modal);
    g_answering.remove(modal);
  });
}

QWidget* exportWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String("F_ExpotarEtiquetasSisAtak")) return w;
  say("no export window");
  std::exit(4);
}

void listManifest(QWidget* window, const std::string& manifest) {
  auto* period = child<QCheckBox>(window, "ckbPeriodo");
  if (period->isChecked()) period->click();
  click(window, "rdgTipoRomaneio");
  child<QLineEdit>(window, "edtRomaneio")->setText(QString::fromStdString(manifest));
  click(window, "SpeedButton1");
  const int rows = child<QTableView>(window, "grdEtiquetas")->model()->rowCount();
  say("listed " + std::to_string(rows));
}

}  // namespace

void answerModals(const std::string& folder) {
  g_folder = folder;
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [] { answerModalOnTop(); });
  poll->start(20);
}

void useEveryPath(const std::string& manifest) {
  QWidget* window = exportWindow();
  for (const char* layout : {"RB_LeiauteTessaron", "RB_Leiaute203", "RB_Leiaute127"}) {
    listManifest(window, manifest);
    click(window, layout);
    g_exportName = layout;
    click(window, "SpeedButton2");
  }
  for (int format = 0; format < 2; ++format) child<QAction>(window, "ExportarLista1")->trigger();
  click(window, "btnRomaneio");
  click(window, "B_Layout");
}

}  // namespace probe
