#include "forms/ConsultForm5.h"

#include <QPrintDialog>
#include <QScopeGuard>
#include <QToolButton>

#include "app/Messages.h"
#include "base/Errors.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "text/TitleSort.h"

namespace etq {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent),
      ToolButton1(makeToolDivider(ToolBar1, QStringLiteral("ToolButton1"), 8)),
      B_Localiza(makeSpeedButton(ToolBar1, QStringLiteral("B_Localiza"),
                                 QStringLiteral("&Localizar"),
                                 QStringLiteral("Localiza um registro"))),
      b_detalhe(makeSpeedButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                QStringLiteral("Exibir detalhes do item selecionado"))),
      b_imprime(makeSpeedButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir os dados da consulta"))),
      b_grafico(makeSpeedButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                QStringLiteral("Exibir o gráfico da consulta"))),
      PrintDialog1(new QPrintDialog(this)) {
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
  int at = ToolBar1->indexOf(B_Sair);
  for (QWidget* item :
       {ToolButton1, static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(b_detalhe),
        static_cast<QWidget*>(b_imprime), static_cast<QWidget*>(b_grafico)})
    ToolBar1->insertWidget(++at, item);
  b_grafico->hide();
  PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

  connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick() {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(DataGrid& grid, int column) {
  HourglassCursor hourglass;
  Query* query = grid.query();
  if (!query) throw Error("The grid shows no query");
  // Editing the statement closes the query; the grid follows it whether
  // the reopening works or not.
  const auto refreshGrid = qScopeGuard([&grid] { grid.refresh(); });
  sortLinesByField(query->sql(), grid.fieldName(column).toStdString());
  query->open();
}

void TF_Consult_Form5::sortOnTitleClick(DataGrid* grid) {
  connectGuarded(grid, &DataGrid::titleClicked, this,
                 [this, grid](int column) { CliqueTitulo(*grid, column); });
}

}  // namespace etq
