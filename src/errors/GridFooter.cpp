#include "errors/GridFooter.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace etq {

GridFooter::GridFooter(QTableView* view, QWidget* parent) : QWidget(parent), m_view(view) {
  setFixedHeight(view->fontMetrics().height() + 8);
  setAutoFillBackground(true);
  QHeaderView* header = view->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, [this] { placeCells(); });
  connect(header, &QHeaderView::sectionMoved, this, [this] { placeCells(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { placeCells(); });
  connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCells(); });
}

void GridFooter::setSummary(int column, const QString& text) {
  QLabel* label = m_cells.value(column);
  if (!label) {
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("footer%1").arg(column));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    m_cells.insert(column, label);
  }
  label->setText(text);
  placeCells();
}

QString GridFooter::summary(int column) const {
  const QLabel* label = m_cells.value(column);
  return label ? label->text() : QString();
}

void GridFooter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCells();
}

// Under the column's section as the view shows it now: the viewport's
// offset in the view, the view's in this strip's parent.
void GridFooter::placeCells() {
  const QHeaderView* header = m_view->horizontalHeader();
  const int viewportLeft =
      m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - geometry().left();
  for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
    QLabel* label = it.value();
    const int column = it.key();
    const bool shown = column < header->count() && !header->isSectionHidden(column);
    label->setVisible(shown);
    if (!shown) continue;
    label->setGeometry(viewportLeft + header->sectionViewportPosition(column), 2,
                       header->sectionSize(column), height() - 4);
  }
}

}  // namespace etq
