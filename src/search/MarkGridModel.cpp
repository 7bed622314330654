#include "search/MarkGridModel.h"

#include <QColor>

#include "engine/Query.h"
#include "engine/Value.h"

namespace etq {

MarkGridModel::MarkGridModel(QObject* parent) : QueryTableModel(parent) {}

void MarkGridModel::setMarkColumn(bool on, const QString& markField) {
  m_markColumn = on;
  m_markField = markField;
  reset();
}

void MarkGridModel::setActiveField(const QString& field, bool colourInactive) {
  m_activeField = field;
  m_colourInactive = colourInactive;
  reset();
}

void MarkGridModel::reset() {
  m_marks.clear();
  refresh();
}

bool MarkGridModel::isMarked(int64_t row) const {
  if (row < 0) return false;
  if (static_cast<size_t>(row) < m_marks.size() && m_marks[static_cast<size_t>(row)] >= 0)
    return m_marks[static_cast<size_t>(row)] == 1;
  const Query* q = query();
  if (!q || !q->active() || row >= q->fetchedCount() || m_markField.isEmpty()) return false;
  const int field = q->fieldIndex(m_markField.toStdString());
  return field >= 0 && q->row(row)[static_cast<size_t>(field)].asText() == "1";
}

void MarkGridModel::setMarked(int64_t row, bool marked) {
  if (row < 0) return;
  if (static_cast<size_t>(row) >= m_marks.size()) m_marks.resize(static_cast<size_t>(row) + 1, -1);
  m_marks[static_cast<size_t>(row)] = marked ? 1 : 0;
  if (row < rowCount())
    emit dataChanged(index(static_cast<int>(row), 0),
                     index(static_cast<int>(row), columnCount() - 1));
}

QVariant MarkGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int row = index.row();
  if (m_markColumn && index.column() == 0) {
    if (role == Qt::CheckStateRole) return isMarked(row) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) return QVariant();  // the box, not "1"
  }
  if (role == Qt::BackgroundRole && isMarked(row)) return QColor(10, 36, 106);
  if (role == Qt::ForegroundRole) {
    if (isMarked(row)) return QColor(Qt::white);
    if (m_colourInactive && fieldValue(row, m_activeField).asText() != "1") return QColor(Qt::red);
    return QColor(Qt::black);
  }
  return QueryTableModel::data(index, role);
}

}  // namespace etq
