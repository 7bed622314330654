// The export window's selection: opening, the kind and the period, the
// manifest and invoice searches and checks, and the box list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "app/Messages.h"
#include "base/Errors.h"
#include "data/Lookups.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "export/ExportWindowSql.h"
#include "export_window/DateEdit.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"
#include "search/PesquisaGlobal5.h"
#include "text/FormatFloat.h"
#include "text/Utf8Text.h"

namespace etq {
namespace {

const char* kNeedStart = "ATENÇÃO! É necessário informar a Data Inicial. Por favor verifique.";
const char* kNeedEnd = "ATENÇÃO! É necessário informar a Data Final. Por favor verifique.";
const char* kEndBeforeStart =
    "ATENÇÃO! A Data Final deve ser maior que a Data Inicial. Por favor verifique.";
const char* kNeedManifest = "Informe um Romaneio.";
const char* kNeedInvoice = "Informe uma Nota.";
const char* kNoBoxes =
    "ATENÇÃO! Não foi encontrado caixas expedidas para este Romaneio/Nota. Por favor verifique.";
const char* kBadManifest = "Romaneio inválido ou não cadastrado.";
const char* kBadInvoice = "Nota Fiscal Inválida ou não cadastrada.";

// All SQL built here uses the dialect of the module database's connection, looked up again on each
// call.
const Dialect& dialect() { return Database::named(kModuleDatabase).connection().dialect(); }

// Throws rather than returning null when the shared search dialog has not been created, so callers
// need no null check.
TF_PesquisaGlobal5& searchDialog() {
  if (!F_PesquisaGlobal5) throw Error("The search dialog is not available");
  return *F_PesquisaGlobal5;
}

}  // namespace

void TF_ExpotarEtiquetasSisAtak::FormCreate() { TF_Single_Form5::FormCreate(); }

// Each time the window shows, the chosen invoice key is dropped and the company list is reloaded
// from the database. The current company is then selected, and the number field of the checked
// kind is shown.
void TF_ExpotarEtiquetasSisAtak::FormShow() {
  TF_Single_Form5::FormShow();
  SequencialNotaSaida = Value();
  Q_Empresa.close();
  Q_Empresa.sql().clear();
  for (const auto& line : companyListSql(dialect())) Q_Empresa.sql().add(line);
  Q_Empresa.open();
  cmbEmpresa->clear();
  // Each combo item carries its company code as item data, which selectCompany later finds the
  // item by.
  for (; !Q_Empresa.eof(); Q_Empresa.next())
    cmbEmpresa->addItem(QString::fromStdString(Q_Empresa.fieldByName("RAZAO_SOCIAL").asText()),
                        Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat());
  selectCompany(EmpresaAtual());
  rdgTipoPropertiesChange();
}

void TF_ExpotarEtiquetasSisAtak::rdgTipoPropertiesChange() {
  // Switching kind forgets the invoice key, so a later check or search starts again from the typed
  // number.
  SequencialNotaSaida = Value();
  const bool notas = !romaneioSelected();
  Label2->setText(notas ? "Nota" : "Romaneio");
  edtNota->setVisible(notas);
  btnNota->setVisible(notas);
  edtRomaneio->setVisible(!notas);
  btnRomaneio->setVisible(!notas);
  lblRomaneioNota->setText(notas ? "<Todas>" : "<Todos>");
}

void TF_ExpotarEtiquetasSisAtak::ckbPeriodoClick() {
  const bool on = ckbPeriodo->isChecked();
  for (DateEdit* edit : {edtDataInicial, edtDataFinal}) {
    edit->setReadOnly(!on);
    edit->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    edit->setStyleSheet(on ? QString() : QString("background: palette(button);"));
    // Turning the period off also empties both dates, so no stale period stays hidden in the
    // fields; period() then returns nullopt.
    if (!on) edit->clear();
  }
}

// Runs before every search that uses the period. Each failure shows its warning and throws, which
// stops the calling action there. With the box unchecked, nothing is checked.
void TF_ExpotarEtiquetasSisAtak::periodCheck() {
  if (!ckbPeriodo->isChecked()) return;
  // A date that does not exist is not a missing one: say which it is.
  for (DateEdit* edit : {edtDataInicial, edtDataFinal}) {
    if (!edit->holdsImpossibleDate()) continue;
    showMessage(edit->impossibleDateMessage(), MessageKind::Warning, this);
    edit->setFocus();
    // The warning has already been shown here, so the action ends without a second message.
    throw SilentAbort();
  }
  if (edtDataInicial->date() <= 0) abortWith(u(kNeedStart), MessageKind::Warning, this);
  if (edtDataFinal->date() <= 0) abortWith(u(kNeedEnd), MessageKind::Warning, this);
  // Equal dates pass and only a start after the end is refused, so 10/05/2024 to 10/05/2024 is a
  // one-day period.
  if (edtDataInicial->date() > edtDataFinal->date())
    abortWith(u(kEndBeforeStart), MessageKind::Warning, this);
}

std::optional<Period> TF_ExpotarEtiquetasSisAtak::period() const {
  if (!ckbPeriodo->isChecked()) return std::nullopt;
  // Both dates as day counts; these are meaningful only after periodCheck has passed, since an
  // empty field gives 0.
  return Period{edtDataInicial->date(), edtDataFinal->date()};
}

void TF_ExpotarEtiquetasSisAtak::btnRomaneioClick() {
  // Taking the focus first lets a date field that is being left run its own check before the
  // search opens.
  edtRomaneio->setFocus();
  periodCheck();
  const QString sql =
      QString::fromStdString(manifestSearchSql(selectedCompany(), period(), dialect()));
  const Value chosen = searchDialog().Open(sql, 1, 1, 4, pgStyle::pgWordSearch, "");
  // A null value leaves the field and its description as they were.
  if (chosen.isNull()) return;
  edtRomaneio->setValue(chosen.asFloat());
  // The chosen number is checked at once, which also fills in the description.
  runManifestCheck();
}

void TF_ExpotarEtiquetasSisAtak::edtRomaneioExit() { runManifestCheck(); }

void TF_ExpotarEtiquetasSisAtak::runManifestCheck() {
  // 0 means no manifest was typed: the description is cleared and nothing is queried.
  const double number = static_cast<double>(edtRomaneio->Value());
  if (number == 0) {
    lblRomaneioNota->clear();
    return;
  }
  etq::Query q(kModuleDatabase);
  for (const auto& line : manifestCheckSql()) q.sql().add(line);
  q.paramByName("SEQUENCIAL_ROMANEIO").setFloat(number);
  q.paramByName("CODIGO_EMPRESA").setFloat(selectedCompany());
  q.open();
  if (!q.isEmpty()) {
    lblRomaneioNota->setText(QString::fromStdString(q.fieldByName("ROMANEIO").asText()));
    return;
  }
  q.close();
  showMessage(u(kBadManifest), MessageKind::Warning, this);
  lblRomaneioNota->clear();
  edtRomaneio->setFocus();
  // The focus goes back to the number, and the throw stops whichever action called the check, such
  // as Localizar.
  throw SilentAbort();
}

void TF_ExpotarEtiquetasSisAtak::btnNotaClick() { searchInvoice(QString()); }

// The invoice search, from the button or from the check; `notice` tells why
// the dialog opens when the user did not ask for it.
void TF_ExpotarEtiquetasSisAtak::searchInvoice(const QString& notice) {
  edtNota->setFocus();
  periodCheck();
  const QString sql =
      QString::fromStdString(invoiceSearchSql(selectedCompany(), period(), dialect()));
  // The dialog returns the invoice key, not its number. The number shown in the field is then
  // fetched from NOTA_SAIDA by that key.
  SequencialNotaSaida =
      searchDialog().Open(sql, 1, 3, 3, pgStyle::pgWordSearch, "", SearchExtras{notice, {}});
  if (SequencialNotaSaida.isNull()) return;
  const Value number = BuscaValorCampo("VELOR_MAT.NOTA_SAIDA", "NOTA_SAIDA",
                                       "SEQUENCIAL_NOTA_SAIDA", "", SequencialNotaSaida);
  // Changing the text empties SequencialNotaSaida again; the check then
  // finds the invoice by its number.
  edtNota->setValue(number.asFloat());
  // With the key emptied by the text change, the check looks the number up again. If it matches
  // several invoices, this search opens again with a notice.
  runInvoiceCheck();
}

void TF_ExpotarEtiquetasSisAtak::edtNotaExit() { runInvoiceCheck(); }

// Any change to the number's text drops the key chosen before, including text set by code through
// setValue.
void TF_ExpotarEtiquetasSisAtak::edtNotaChange() { SequencialNotaSaida = Value(); }

void TF_ExpotarEtiquetasSisAtak::runInvoiceCheck() {
  const double number = static_cast<double>(edtNota->Value());
  if (number == 0) {
    lblRomaneioNota->clear();
    return;
  }
  auto refuse = [this] {
    showMessage(u(kBadInvoice), MessageKind::Warning, this);
    lblRomaneioNota->clear();
    edtNota->setFocus();
    throw SilentAbort();
  };
  // Without a key, the number is looked up within the company and period. No match refuses the
  // invoice. More than one match reopens the search with a notice giving the count. Exactly one
  // match supplies the key.
  if (SequencialNotaSaida.isNull()) {
    Database& db = Database::named(kModuleDatabase);
    const auto found = findInvoices(db, selectedCompany(), number, period());
    if (found.empty()) refuse();
    if (found.size() > 1) {
      searchInvoice(QString::fromStdString(
          severalSeriesNotice(formatNumber(number, 0).toStdString(), found.size())));
      return;
    }
    SequencialNotaSaida = Value::number(found.front().key);
  }
  // With a key, the customer's name is found through the join on CODIGO_CLIENTE; an invoice with
  // no customer found is refused.
  const Value customer = BuscaValorCampo(
      "VELOR_FIN.CLIENTE C, VELOR_MAT.NOTA_SAIDA N", "C.NOME_FANTAZIA", "N.SEQUENCIAL_NOTA_SAIDA",
      "N.CODIGO_CLIENTE = C.CODIGO_CLIENTE", SequencialNotaSaida);
  if (customer.isNull()) refuse();
  lblRomaneioNota->setText(QString::fromStdString(customer.asText()));
}

void TF_ExpotarEtiquetasSisAtak::SpeedButton1Click() {
  periodCheck();
  const bool romaneio = romaneioSelected();
  const double number = static_cast<double>(romaneio ? edtRomaneio->Value() : edtNota->Value());
  // Zero means nothing was typed; the warning names the field of the checked kind.
  if (number == 0)
    abortWith(u(romaneio ? kNeedManifest : kNeedInvoice), MessageKind::Warning, this);
  // An invoice number typed but not yet checked is checked now, as leaving
  // the field would have: the list needs the invoice's key.
  if (!romaneio && SequencialNotaSaida.isNull()) {
    runInvoiceCheck();
    // The check can end without a key and without throwing, when the user closes the
    // several-matches search with no choice; the search stops there.
    if (SequencialNotaSaida.isNull()) throw SilentAbort();
  }
  BoxSelection s;
  s.company = selectedCompany();
  s.kind = romaneio ? BoxSelection::Kind::Romaneio : BoxSelection::Kind::Nota;
  if (romaneio)
    s.romaneio = number;
  else
    s.notaKey = SequencialNotaSaida.asFloat();
  // The query is closed before its parameters change. The description and company name are taken
  // now, from the same selection, so the footer and the later file name what was actually searched
  // even if the fields change afterwards.
  MainTable.close();
  applySelection(MainTable, s);
  Database& db = Database::named(kModuleDatabase);
  m_listed = describeListing(db, s);
  m_listedCompany = cmbEmpresa->currentText();
  reopenMainTable();
  // A search with no rows still leaves the grid open, showing an empty list.
  if (MainTable.isEmpty()) showMessage(u(kNoBoxes), MessageKind::Warning, this);
}

// The grid follows the query whether or not it opened (a failed open has
// closed it); counting the rows may fail too, and is reported like the open.
void TF_ExpotarEtiquetasSisAtak::reopenMainTable() {
  HourglassCursor hourglass;
  try {
    MainTable.open();
  } catch (...) {
    grdEtiquetas->refresh();
    throw;
  }
  grdEtiquetas->refresh();
}

}  // namespace etq
