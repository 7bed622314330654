// Which document the box list holds: named under the grid, and checked
// against the selection fields before a file is written, so the user knows
// what the file will hold.
#include <QComboBox>
#include <QLabel>

#include "app/Messages.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "text/FormatFloat.h"

namespace etq {
namespace {

QString documentText(BoxSelection::Kind kind, double number, const std::string& series) {
  const bool romaneio = kind == BoxSelection::Kind::Romaneio;
  if (number == 0)
    return QString::fromUtf8(romaneio ? "Romaneio não informado" : "Nota não informada");
  QString text = romaneio ? QStringLiteral("Romaneio ") : QStringLiteral("Nota ");
  text += formatFloat(QStringLiteral("#,##0"), number);
  if (!series.empty()) text += QString::fromUtf8(" Série ") + QString::fromStdString(series);
  return text;
}

QString withCompany(const QString& document, const QString& company) {
  return document + QString::fromUtf8(" — ") + company;
}

}  // namespace

void TF_ExpotarEtiquetasSisAtak::showListing() {
  if (!MainTable.active() || !m_listed) {
    lblDocumentoListado->clear();
    lblTotalCaixas->clear();
    return;
  }
  lblDocumentoListado->setText(QStringLiteral("Lista: ") + listedDocumentText());
  const int listed = grdEtiquetas->model()->rowCount();
  lblTotalCaixas->setText(QStringLiteral("Caixas listadas: ") +
                          formatFloat(QStringLiteral("#,##0"), listed));
}

QString TF_ExpotarEtiquetasSisAtak::listedDocumentText() const {
  if (!m_listed) return QString();
  return withCompany(documentText(m_listed->selection.kind, m_listed->number, m_listed->series),
                     m_listedCompany);
}

QString TF_ExpotarEtiquetasSisAtak::namedDocumentText() const {
  const NamedDocument named = namedDocument();
  return withCompany(documentText(named.kind, named.number, std::string()),
                     cmbEmpresa->currentText());
}

NamedDocument TF_ExpotarEtiquetasSisAtak::namedDocument() const {
  NamedDocument named;
  const bool romaneio = romaneioSelected();
  named.kind = romaneio ? BoxSelection::Kind::Romaneio : BoxSelection::Kind::Nota;
  named.company = selectedCompany();
  named.number = static_cast<double>(romaneio ? edtRomaneio->Value() : edtNota->Value());
  if (!romaneio && !SequencialNotaSaida.isNull()) named.notaKey = SequencialNotaSaida.asFloat();
  return named;
}

// The file always holds the listed boxes; when the fields name another
// document the user says so before anything is written. "Não" is the
// default: Enter does not write the other document's file by mistake.
bool TF_ExpotarEtiquetasSisAtak::confirmListedDocument() {
  if (!m_listed || namesListedDocument(namedDocument(), *m_listed)) return true;
  const QString text = QString::fromUtf8(
                           "A lista contém as caixas de:\n    %1\nOs campos indicam:\n    %2\n\n"
                           "O arquivo terá as caixas da lista. Para gerar o arquivo do outro "
                           "documento, use \"Localizar\" antes.\n\n"
                           "Deseja gerar o Arquivo com as caixas da lista?")
                           .arg(listedDocumentText(), namedDocumentText());
  return confirm(text, this, ConfirmDefault::No);
}

}  // namespace etq
