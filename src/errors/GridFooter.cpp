#include "errors/GridFooter.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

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
  m_texts.insert(column, text);
  placeCells();
}

QString GridFooter::summary(int column) const { return m_texts.value(column); }

void GridFooter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCells();
}

// Where a cell of `column` may end: at the next shown column that has a
// summary of its own, else at the viewport's right edge.
int GridFooter::rightLimit(int column, int viewportLeft, int viewportRight) const {
  const QHeaderView* header = m_view->horizontalHeader();
  for (int visual = header->visualIndex(column) + 1; visual < header->count(); ++visual) {
    const int next = header->logicalIndex(visual);
    if (header->isSectionHidden(next) || m_texts.value(next).isEmpty()) continue;
    return std::min(viewportRight, viewportLeft + header->sectionViewportPosition(next));
  }
  return viewportRight;
}

// Under the column's section as the view shows it now: the viewport's
// offset in the view, the view's in this strip's parent.
void GridFooter::placeCells() {
  const QHeaderView* header = m_view->horizontalHeader();
  const int viewportLeft =
      m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - geometry().left();
  const int viewportRight = viewportLeft + m_view->viewport()->width();
  for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
    QLabel* label = it.value();
    const int column = it.key();
    const bool shown = column < header->count() && !header->isSectionHidden(column);
    label->setVisible(shown);
    if (!shown) continue;
    // Measured in the style sheet's font.
    label->ensurePolished();
    const QString& text = m_texts[column];
    label->setText(text);
    const int needed = label->sizeHint().width();
    const int left = viewportLeft + header->sectionViewportPosition(column);
    const int room = rightLimit(column, viewportLeft, viewportRight) - left;
    const int width = std::max(header->sectionSize(column), std::min(needed, room));
    label->setGeometry(left, 2, width, height() - 4);
    label->setToolTip(QString());
    if (needed <= width) continue;
    // The frame and margins around the text.
    const int chrome = needed - label->fontMetrics().horizontalAdvance(text);
    label->setText(
        label->fontMetrics().elidedText(text, Qt::ElideLeft, std::max(width - chrome, 0)));
    label->setToolTip(text);
  }
}

}  // namespace etq
