// TF_PesquisaGlobal5Report: a call, its searches and its marks.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cctype>

#include "app/Messages.h"
#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "search/DialogHelpers.h"
#include "search/MarkGridModel.h"
#include "search/PesquisaGlobal5Report.h"
#include "text/SearchSql.h"
#include "text/TitleSort.h"

namespace etq {
namespace {

int positionOf(const QComboBox* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString textOf(const Value& v) { return QString::fromStdString(v.asText()); }

}  // namespace

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<QStringList> keys;
  try {
    keys = openChecked();
  } catch (...) {
    // The caller learns of a failure only by getting no list.
    keys.reset();
  }
  Query.close();
  grdModel->reset();
  LimpaParametros();
  return keys;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::openChecked() {
  TParametrosPesquisa& p = parametrosPesquisa;
  const bool multi = p.utilizaMultiplasSelecao;
  pnlMultiplasSelecao->setVisible(multi);
  // Any mention of ATIVO turns the filter on, even inside another name.
  if (p.nomeCampoAtivo.isEmpty() &&
      asciiUpper(p.Sql.toStdString()).find("ATIVO") != std::string::npos)
    p.nomeCampoAtivo = "ATIVO";
  pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
  MontaConsulta();

  Panel1->setVisible(true);
  B_Localiza->setVisible(true);
  Pesquisar1->setEnabled(true);
  bindColumns();
  auto select = [](QComboBox* list, int position) {
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
  };
  select(ComboBox1, p.DefaultField);
  select(ComboBox2, p.DefaultOperator);
  Tag = 1;

  setResult(0);
  searchOnShow();
  // A single row found by that search is the answer: no need to show.
  if (result() != QDialog::Accepted && exec() != QDialog::Accepted) return nullptr;
  return chosenKeys();
}

// The grid shows up to ten result columns (the first being SEL, as a check
// box, with multiple selection), less the active-state one.
void TF_PesquisaGlobal5Report::bindColumns() {
  const TParametrosPesquisa& p = parametrosPesquisa;
  const bool multi = p.utilizaMultiplasSelecao;
  const std::vector<std::string>& names = Query.fieldNames();
  ComboBox1->clear();
  for (const std::string& name : names) ComboBox1->addItem(QString::fromStdString(name));

  std::vector<GridColumn> columns(grdAtivo + 1);
  for (int k = 0; k < grdAtivo; ++k) {
    const int field = multi ? k : k - 1;
    if (field < 0 || field >= static_cast<int>(names.size())) continue;
    const QString name = QString::fromStdString(names[static_cast<size_t>(field)]);
    columns[static_cast<size_t>(k)] = {name, k == grdColunSelecionado ? " " : QString(), 0};
  }
  columns[grdAtivo] = {p.nomeCampoAtivo, QString(), 0};

  if (const int at = positionOf(ComboBox1, p.nomeCampoAtivo);
      !p.nomeCampoAtivo.isEmpty() && at >= 0)
    ComboBox1->removeItem(at);
  const int shown = ComboBox1->count() + (multi ? 0 : 1);
  for (int k = 0; k < grdAtivo; ++k)
    m_shownColumns[static_cast<size_t>(k)] = k < shown && (k != grdColunSelecionado || multi);
  m_shownColumns[grdAtivo] = false;
  m_fitToContents = ComboBox1->count() > 3;
  if (multi) {
    if (const int at = positionOf(ComboBox1, "SEL"); at >= 0) ComboBox1->removeItem(at);
  }

  grdModel->setColumns(std::move(columns));
  grdModel->setMarkColumn(multi,
                          multi && !names.empty() ? QString::fromStdString(names[0]) : QString());
  grdModel->setActiveField(p.nomeCampoAtivo, !p.nomeCampoAtivo.isEmpty());
}

// What the dialog shows with: "Ativos" only, and a search with the text
// left from the last call.
void TF_PesquisaGlobal5Report::searchOnShow() {
  chkAtivos->setChecked(true);
  chkInativos->setChecked(false);
  try {
    B_LocalizaClick();
  } catch (const SilentAbort&) {
    // several rows: the dialog shows on the first
  }
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::chosenKeys() {
  const TParametrosPesquisa& p = parametrosPesquisa;
  if (!Query.active()) throw Error("The search's query is closed");
  auto keys = std::make_unique<QStringList>();
  // With the mark column first, ResultField 1 is the column after it.
  const int field = p.utilizaMultiplasSelecao ? p.ResultField : p.ResultField - 1;
  if (field < 0 || field >= Query.fieldCount())
    throw Error("Result column " + std::to_string(p.ResultField) + " out of range");
  const auto at = static_cast<size_t>(field);
  if (!p.utilizaMultiplasSelecao) {
    const int row = currentRow();
    *keys << textOf(row >= 0 && row < Query.fetchedCount() ? Query.row(row)[at] : Value());
    return keys;
  }
  const int64_t rows = Query.recordCount();
  if (rows == 1) {
    *keys << textOf(Query.row(0)[at]);
    return keys;
  }
  for (int64_t row = 0; row < rows; ++row)
    if (grdModel->isMarked(row)) *keys << textOf(Query.row(row)[at]);
  return keys;
}

void TF_PesquisaGlobal5Report::reopen() {
  struct ResetGrid {
    MarkGridModel* model;
    ~ResetGrid() { model->reset(); }
  } resetGrid{grdModel};
  Query.open();
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
  SqlLines& lines = Query.sql();
  lines.clear();
  lines.add("SELECT T.*  FROM (");
  lines.add(parametrosPesquisa.Sql.toStdString());
  lines.add(") T ");
  lines.add(std::string(kWhereMarker));
  lines.add(std::string(kOrderByMarker));
  reopen();
}

bool TF_PesquisaGlobal5Report::activePanelShown() const { return !pnlAtivo->isHidden(); }

// "AND <column> = 1" for the active rows only, "= 0" for the inactive only,
// nothing for both. A plain name is written as the caller wrote it, so the
// server matches it as it matches the caller's own unquoted columns; any
// other name becomes a quoted identifier and stays one name.
std::string TF_PesquisaGlobal5Report::activeCondition() const {
  if (chkAtivos->isChecked() == chkInativos->isChecked()) return {};
  const std::string column = parametrosPesquisa.nomeCampoAtivo.toStdString();
  const bool plain = !column.empty() && !std::isdigit(static_cast<unsigned char>(column[0])) &&
                     std::all_of(column.begin(), column.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                     });
  return "AND " + (plain ? column : quotedIdentifier(column)) +
         (chkAtivos->isChecked() ? " = 1" : " = 0");
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
  HourglassCursor hourglass;
  if (activePanelShown() && !chkAtivos->isChecked() && !chkInativos->isChecked())
    abortWith(QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
              MessageKind::Information, this);
  MontaConsulta();  // every search starts from all rows
  setSearchCondition(Query.sql(), searchCondition(caseModeOf(RadioMaiuscula, RadioMinuscula),
                                                  ComboBox1->currentText().toStdString(),
                                                  ComboBox2->currentText().toStdString(),
                                                  Word_Search->text().toStdString()));
  if (activePanelShown()) Query.sql().add(activeCondition());
  reopen();
  if (Query.isEmpty()) return;
  Query.first();
  Query.next();
  const bool single = Query.eof();
  Query.first();
  setCurrentRow(0);
  if (single) return B_OKClick();
  throw SilentAbort();
}

void TF_PesquisaGlobal5Report::grdPesquisaCellClick(int row, int column) {
  if (!parametrosPesquisa.utilizaMultiplasSelecao || column != grdColunSelecionado) return;
  if (!Query.active() || Query.isEmpty()) return;
  grdModel->setMarked(row, !grdModel->isMarked(row));
}

void TF_PesquisaGlobal5Report::grdPesquisaDblClick() {
  if (!Query.active() || Query.isEmpty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) grdModel->setMarked(currentRow(), true);
  B_OKClick();
}

// The marks are set over the model's rows, so the current row never moves.
void TF_PesquisaGlobal5Report::markRows(const std::function<bool(bool)>& mark) {
  if (!Query.active()) reopen();
  if (Query.isEmpty()) return;
  while (grdModel->canFetchMore(QModelIndex())) grdModel->fetchMore(QModelIndex());
  for (int row = 0; row < grdModel->rowCount(); ++row)
    grdModel->setMarked(row, mark(grdModel->isMarked(row)));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
  markRows([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
  markRows([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
  markRows([](bool marked) { return !marked; });
}

}  // namespace etq
